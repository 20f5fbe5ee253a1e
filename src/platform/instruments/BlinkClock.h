#pragma once
// The one 500 ms blink beat of the program. Everything that blinks follows it, so lamps
// blink in step with each other. Its timer runs only while something has joined, so a
// window with nothing blinking costs no wake-ups.

#include <QObject>
#include <QSet>

class QTimer;

namespace platform {

class BlinkClock : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 500;

    // The clock of the application (created on first use, owned by the application).
    static BlinkClock& shared();

    // `member` blinks from now on; the first member starts the beat, lit.
    void join(const QObject* member);
    // The last member to leave stops the beat. Leaving twice is harmless.
    void leave(const QObject* member);

    bool isRunning() const;
    // The phase of the beat: blinking things show lit while it is true.
    bool lit() const { return m_lit; }

signals:
    void phaseChanged(bool lit);

private:
    explicit BlinkClock(QObject* parent);
    QTimer* m_timer;
    QSet<const QObject*> m_members;
    bool m_lit = true;
};

}  // namespace platform
