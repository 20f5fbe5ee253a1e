#pragma once
// The update check: reads a small information file from the address kept in the
// settings (SETUP key, section UPDATE, value URL; none by default) and compares its
// version with the program's. It never downloads or runs anything and holds no login;
// an available update is reported with where to get it.
//
// Information file, one "name=value" per line (";" or "#" starts a comment):
//   Version=1.00.01
//   Download=https://www.orvikls.com/downloads

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

struct UpdateInfo {
    QString version;
    QString where;  // where the user gets the new version; may be empty
};

struct UpdateResult {
    enum class Outcome { NoUpdate, UpdateAvailable, Failed };
    Outcome outcome = Outcome::NoUpdate;
    QString latestVersion;
    QString where;
    QString error;
};

// <0, 0, >0 as a is older than, equal to, newer than b; nothing when either is not a
// dotted number ("1.00.00"). Missing parts count as 0.
std::optional<int> COMPARE_VERSIONS(const QString& a, const QString& b);
// The file's version and download text; nothing when it has no valid version.
std::optional<UpdateInfo> PARSE_UPDATE_INFO(const QByteArray& data);
// The address in the settings; empty when none is set.
QUrl UPDATE_ADDRESS();
// An address may be asked when it is https, or plain http to this computer itself.
bool UPDATE_ADDRESS_ALLOWED(const QUrl& address, QString* why = nullptr);
// The message that reports a result to the user.
QString UPDATE_RESULT_TEXT(const UpdateResult& result, const QString& currentVersion);

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Starts a check in the background; its answer comes with finished(). An empty
    // address touches no network and answers "no update". False: a check runs already.
    bool start(const QUrl& address, const QString& currentVersion);
    bool running() const { return m_running; }

    static constexpr qint64 kMaxInfoSize = 64 * 1024;
    static constexpr int kTimeoutMs = 15000;

signals:
    void finished(const UpdateResult& result);

private:
    void finish(const UpdateResult& result);
    void onReplyFinished();

    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QString m_currentVersion;
    bool m_running = false;
    bool m_tooLarge = false;
};
