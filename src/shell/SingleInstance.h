#pragma once
// One running copy per user: a later start asks the running copy to come to the front
// and ends. A lock left behind by a copy that crashed is taken over.

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` tells programs apart; the user's name is added to it.
    explicit SingleInstance(const QString& name = QStringLiteral("JOVWEZ6600"),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True: this is the running copy now (it listens for later starts; also when the
    // lock cannot be made at all, so that a read-only temporary folder never keeps the
    // program from starting). False: another copy runs and has been asked to come forward.
    bool claim();

signals:
    void activationRequested();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
