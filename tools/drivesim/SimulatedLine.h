#pragma once
// The simulated drive's side of a pseudo-terminal: it takes request frames off the line,
// lets libmodbus answer them, spoils the answers as the failure rules say, and puts them
// back on the line at the pace of a real one, logging every frame. The drive behind it
// may change while the line, its device and its log go on.

#include "InputCommands.h"
#include "SimOptions.h"
#include "SimulatedDrive.h"

#include <QByteArray>

#include <modbus/modbus.h>
#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class SimulatedLine {
public:
    // `parent`: the process that started the drive; the drive ends when it does.
    SimulatedLine(const SimOptions& options, pid_t parent);
    ~SimulatedLine();

    // The device path a master opens.
    std::string devicePath() const { return m_path; }
    // Answers requests, as whichever drive standard input last named, until it closes,
    // the parent ends, a signal arrives or a hang-up is simulated. Returns the exit code.
    int run();

private:
    // Bytes the drive puts on the line, each due at its own time.
    struct Part {
        const char* kind;  // logged as: "ECHO" or "TX"
        QByteArray bytes;
        std::vector<double> due;
    };

    const SimOptions& options() const { return m_drive->options(); }
    // Puts `drive` behind the line from now on, its station the one libmodbus answers for.
    void take(std::unique_ptr<SimulatedDrive> drive);
    // As when the cable moves to another drive: what was on its way is lost with the
    // drive it was for.
    void become(const DriveChange& change);

    double now() const;
    double characterTime() const;
    // The silence that ends a frame: 3.5 characters, 1.75 ms above 19200 baud.
    double frameGap() const;
    // `at`: when it happened (0: now). Requests are logged at their arrival, replies when
    // their last byte is on the line.
    void log(const char* kind, const QByteArray& bytes, double at = 0);
    void note(const char* text);

    // Waits for the line or standard input; false when the program must end.
    bool pollOnce(double timeoutSeconds);
    // Takes whatever the master has written so far.
    void takeInput();
    // `early`: its first byte came before the drive began its previous answer.
    QByteArray takeFrame(double& arrival, bool& early);
    void answer(const QByteArray& request, double arrival, bool early);
    QByteArray replyTo(const QByteArray& request, const FailureRule* failure);
    // A reply from `start` on, spoiled in its timing as `failure` says.
    Part replyPart(const QByteArray& reply, double start, const FailureRule* failure) const;
    // Puts the drive's answer on the line, part by part; new requests met meanwhile are
    // kept. False when the program must end.
    bool deliver(const std::vector<Part>& parts);

    std::unique_ptr<SimulatedDrive> m_drive;
    InputCommands m_commands;
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
    int m_libraryEnd = -1;  // libmodbus talks through a socket pair
    int m_ourEnd = -1;
    modbus_t* m_modbus = nullptr;
    FILE* m_log = nullptr;
    double m_start = 0;
    QByteArray m_input;
    double m_inputSince = 0;
    double m_lastInput = 0;
    // How many of the first bytes of m_input came before the drive began its last answer.
    int m_earlyInput = 0;
    // From the first byte of a part written until its last: what the master writes now
    // meets it on the line.
    bool m_onLine = false;
    bool m_lineMet = false;
    QByteArray m_lastRequest;
    QByteArray m_heldReply;  // a reply held back until the master sends again
    int m_overlaps = 0;
    bool m_quit = false;
    bool m_hungUp = false;
    pid_t m_parent = 0;
};
