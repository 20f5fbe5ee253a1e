/*
 * Plays the drive's end of a pseudo-terminal. Bytes the master writes are cut into request frames
 * by their function code's length. Each frame goes through a socket pair to libmodbus, which
 * answers from the current drive's register map. The reply is read back, spoiled as the matching
 * failure rule says, and written to the line byte by byte at its due time. Waiting happens in
 * pollOnce, which also drains the line and standard input, so requests met while a reply goes out
 * are kept and marked early. become swaps the drive but keeps the device, the log and the
 * libmodbus context.
 */
#include "SimulatedLine.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Set only by onSignal; pollOnce checks it after each wait, so run returns and the destructor
// still runs.
volatile sig_atomic_t signalled = 0;

void onSignal(int)
{
    signalled = 1;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "drivesim: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

// CRC-16/MODBUS, kept apart from the program's own so each checks the other.
uint16_t crc16(const QByteArray& bytes)
{
    // Starts from 0xFFFF and shifts each byte's bits out from the lowest, folding in 0xA001
    // whenever the bit shifted out is 1.
    uint16_t crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= uint8_t(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

QByteArray withCrc(QByteArray body)
{
    const uint16_t crc = crc16(body);
    body.append(char(crc & 0xFF));
    body.append(char(crc >> 8));
    return body;
}

bool crcValid(const QByteArray& frame)
{
    // The CRC over all but the last two bytes must rebuild the whole frame; anything under four
    // bytes (station, function, CRC) never passes.
    return frame.size() >= 4 && withCrc(frame.left(frame.size() - 2)) == frame;
}

int byteAt(const QByteArray& bytes, int i)
{
    return uint8_t(bytes[i]);
}

QByteArray exceptionFrame(const QByteArray& request, int code)
{
    QByteArray body;
    body.append(request[0]);
    // Echoes the station and sets the function code's high bit, e.g. 0x03 becomes 0x83, then the
    // one-byte code.
    body.append(char(byteAt(request, 1) | 0x80));
    body.append(char(code));
    return withCrc(body);
}

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The longest a frame may lie unfinished on the line before it is dropped as noise.
constexpr double kMinimumGap = 0.02;

}  // namespace

SimulatedLine::SimulatedLine(const SimOptions& options, pid_t parent)
    : m_parent(parent)
{
    // Zero-initialised, so SA_RESTART is not set: a signal interrupts ppoll rather than the call
    // being restarted.
    struct sigaction action {};
    action.sa_handler = onSignal;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
    // Ignored so a write to a closed end fails with an error instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
        fail("openpty");
    // Raw from the start, so nothing is echoed or translated before a master sets it up.
    termios raw{};
    ::tcgetattr(m_slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    setNonBlocking(m_master);
    m_path = ::ttyname(m_slave);

    // libmodbus never opens a device here: requests go in and replies come out through this socket
    // pair, so the library parses and answers while this class keeps the timing.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        fail("socketpair");
    m_libraryEnd = ends[0];
    m_ourEnd = ends[1];
    setNonBlocking(m_ourEnd);
    // The path is never opened, as the socket is set directly below; a zero baud falls back to
    // 9600 for the context.
    m_modbus = modbus_new_rtu("/dev/null", options.baud > 0 ? options.baud : 9600, 'N', 8, 1);
    if (!m_modbus)
        fail("modbus_new_rtu");
    modbus_set_socket(m_modbus, m_libraryEnd);
    // modbus_receive waits up to 200 ms; replyTo writes the whole request before calling it.
    modbus_set_indication_timeout(m_modbus, 0, 200000);
    m_start = now();
    take(std::make_unique<SimulatedDrive>(options, m_start));

    if (!options.logPath.isEmpty()) {
        m_log = std::fopen(QFile::encodeName(options.logPath).constData(), "a");
        if (!m_log)
            fail("log file");
        std::setvbuf(m_log, nullptr, _IOLBF, 0);
    }
    if (!options.linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(options.linkPath);
        ::unlink(link.constData());
        if (::symlink(m_path.c_str(), link.constData()) != 0)
            fail("symlink");
    }
}

SimulatedLine::~SimulatedLine()
{
    if (!options().linkPath.isEmpty())
        ::unlink(QFile::encodeName(options().linkPath).constData());
    modbus_free(m_modbus);  // the socket pair is ours to close
    for (int fd : {m_libraryEnd, m_ourEnd, m_slave, m_master})
        if (fd >= 0)
            ::close(fd);
    if (m_log)
        std::fclose(m_log);
}

void SimulatedLine::take(std::unique_ptr<SimulatedDrive> drive)
{
    m_drive = std::move(drive);
    // Each drive's registers have their own callback, so it is pointed at this line's log again
    // for every new drive.
    m_drive->registers().motion().note = [this](const std::string& text) { note(text.c_str()); };
    modbus_set_slave(m_modbus, m_drive->options().station);
}

void SimulatedLine::become(const DriveChange& change)
{
    // Half-received bytes meant for the old drive are logged as dropped, not answered by the new
    // one.
    if (!m_input.isEmpty())
        log("DROP", m_input);
    m_input.clear();
    m_earlyInput = 0;
    m_heldReply.clear();
    m_lastRequest.clear();
    // The new drive's clock and request count start at zero from this moment.
    take(std::make_unique<SimulatedDrive>(change.options, now()));
    note(("BECOME " + change.words).toLocal8Bit().constData());
    InputCommands::acknowledge();
}

double SimulatedLine::now() const
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double SimulatedLine::characterTime() const
{
    // Eleven bit times per character, e.g. 11/9600 ≈ 1.146 ms at 9600 baud; zero baud gives 0, so
    // every byte is due at once.
    return options().baud > 0 ? 11.0 / options().baud : 0.0;
}

// E.g. 3.5 × 1.146 ≈ 4.01 ms at 9600 baud; 1.75 ms at 38400.
double SimulatedLine::frameGap() const
{
    // Modbus RTU fixes the gap above 19200 baud rather than letting it shrink further.
    return options().baud > 19200 ? 0.00175 : 3.5 * characterTime();
}

void SimulatedLine::log(const char* kind, const QByteArray& bytes, double at)
{
    if (m_log)
        std::fprintf(m_log, "%.6f %s %s\n", (at > 0 ? at : now()) - m_start, kind,
                     bytes.toHex(' ').toUpper().constData());
}

void SimulatedLine::note(const char* text)
{
    if (m_log)
        std::fprintf(m_log, "%.6f NOTE %s\n", now() - m_start, text);
}

bool SimulatedLine::pollOnce(double timeoutSeconds)
{
    pollfd fds[2] = {{m_master, POLLIN, 0}, {m_commands.fd(), POLLIN, 0}};
    const double wait = std::max(0.0, timeoutSeconds);
    // Splits the wait into whole seconds and nanoseconds, e.g. 0.0025 s becomes 0 s and 2500000
    // ns; a negative wait was clamped to 0, a poll that returns at once.
    timespec timeout{time_t(wait), long((wait - double(time_t(wait))) * 1e9)};
    const int ready = ::ppoll(fds, 2, &timeout, nullptr);
    // A changed parent process id means the parent has ended and this process was handed to
    // another.
    if (signalled || ::getppid() != m_parent)
        return false;
    if (ready < 0)
        return errno == EINTR;
    if (fds[1].revents && !m_commands.take())
        return false;
    if (fds[0].revents & POLLIN)
        takeInput();
    return true;
}

void SimulatedLine::takeInput()
{
    // A read of the pseudo-terminal first moves on what the kernel still holds of the
    // master's writes, so it finds every byte written before it began. That order, not
    // the clock, tells whether a request met a reply: this process may be woken late.
    char bytes[512];
    for (;;) {
        const ssize_t n = ::read(m_master, bytes, sizeof bytes);
        if (n <= 0)
            break;
        if (m_input.isEmpty())
            m_inputSince = now();
        m_input.append(bytes, int(n));
        m_lastInput = now();
        // m_lineMet limits this to one overlap per part, however many reads meet it.
        if (m_onLine && !m_lineMet) {
            m_lineMet = true;
            ++m_overlaps;
            note("OVERLAP: a request came while the drive was talking");
        }
    }
}

QByteArray SimulatedLine::takeFrame(double& arrival, bool& early)
{
    if (m_input.size() < 2)
        return {};
    const int function = byteAt(m_input, 1);
    int length = 0;
    // Functions 1 to 6 send 8 bytes: station, function, two address bytes, two count or value
    // bytes and two CRC bytes.
    if (function >= 1 && function <= 6)
        length = 8;
    else if ((function == 15 || function == 16) && m_input.size() >= 7)
        length = 9 + byteAt(m_input, 6);
    if (length == 0 || m_input.size() < length)
        return {};
    arrival = m_inputSince;
    // The frame is early if any early bytes remain at its start; the count then shrinks by its
    // length, floored at 0.
    early = m_earlyInput > 0;
    m_earlyInput = std::max(0, m_earlyInput - length);
    const QByteArray frame = m_input.left(length);
    m_input.remove(0, length);
    // The next frame is stamped with the last read, the nearest time kept for bytes that came in
    // the same read.
    m_inputSince = m_lastInput;
    return frame;
}

QByteArray SimulatedLine::replyTo(const QByteArray& request, const FailureRule* failure)
{
    if (!crcValid(request)) {
        note("request with a bad CRC ignored");
        return {};
    }
    const int station = byteAt(request, 0);
    if (station != options().station && station != MODBUS_BROADCAST_ADDRESS)
        return {};  // another drive's request
    // With no rule, kind is Late, but every use of it below checks failure first.
    const Failure kind = failure ? failure->failure : Failure::Late;
    if (failure && kind == Failure::Silence)
        return {};
    if (failure && kind == Failure::Exception)
        return station == MODBUS_BROADCAST_ADDRESS ? QByteArray()
                                                   : exceptionFrame(request, failure->exceptionCode);

    // The whole request is in the socket before modbus_receive, so the library finds a complete
    // frame.
    if (::write(m_ourEnd, request.constData(), size_t(request.size())) != request.size())
        fail("socket pair");
    uint8_t indication[MODBUS_RTU_MAX_ADU_LENGTH];
    const int length = modbus_receive(m_modbus, indication);
    if (length <= 0) {
        note("request not taken by libmodbus");
        return {};
    }
    const int function = indication[1];
    const int reg = indication[2] << 8 | indication[3];
    const int count = indication[4] << 8 | indication[5];
    if (function == MODBUS_FC_READ_HOLDING_REGISTERS) {
        // Every register from reg to reg+count-1 must be readable, else the whole read gets
        // illegal data address; a count of 0 fails too.
        bool known = count >= 1;
        for (int r = reg; known && r < reg + count; ++r)
            known = m_drive->registers().readable(r);
        if (known)
            modbus_reply(m_modbus, indication, length, m_drive->mapping());
        else
            modbus_reply_exception(m_modbus, indication, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    } else if (function == MODBUS_FC_WRITE_SINGLE_REGISTER) {
        const uint16_t value = uint16_t(indication[4] << 8 | indication[5]);
        DriveRegisters& registers = m_drive->registers();
        const int refusal = registers.writable(reg) ? registers.refusal(reg, value)
                                                    : MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
        if (refusal == 0) {
            // Read before modbus_reply stores the new value, so afterWrite sees what the register
            // held.
            const uint16_t previous = m_drive->mapping()->tab_registers[reg];
            modbus_reply(m_modbus, indication, length, m_drive->mapping());
            registers.afterWrite(reg, previous);
        } else {
            note(("write refused with exception " + std::to_string(refusal)).c_str());
            modbus_reply_exception(m_modbus, indication, unsigned(refusal));
        }
    } else {
        modbus_reply_exception(m_modbus, indication, MODBUS_EXCEPTION_ILLEGAL_FUNCTION);
    }

    QByteArray reply;
    char bytes[MODBUS_RTU_MAX_ADU_LENGTH];
    for (ssize_t n; (n = ::read(m_ourEnd, bytes, sizeof bytes)) > 0;)
        reply.append(bytes, int(n));
    if (station == MODBUS_BROADCAST_ADDRESS || reply.isEmpty() || !failure)
        return station == MODBUS_BROADCAST_ADDRESS ? QByteArray() : reply;

    switch (kind) {
    case Failure::Short:
        reply.chop(2);
        break;
    case Failure::BadCrc:
        reply[reply.size() - 1] = char(byteAt(reply, reply.size() - 1) ^ 0xFF);
        break;
    case Failure::Station:
        // A station other than this drive's: e.g. 1 gives 2, 247 gives 1.
        reply[0] = char(options().station % 247 + 1);
        reply = withCrc(reply.left(reply.size() - 2));
        break;
    case Failure::Function:
        // Flips bit 2 of the function code, e.g. 0x03 becomes 0x07, then signs the frame again.
        reply[1] = char(byteAt(reply, 1) ^ 0x04);
        reply = withCrc(reply.left(reply.size() - 2));
        break;
    case Failure::Garbage:
        reply.prepend(QByteArray("\xFF\x00\x55", 3));
        break;
    default:
        break;  // late, held and split change only the timing
    }
    return reply;
}

SimulatedLine::Part SimulatedLine::replyPart(const QByteArray& reply, double start,
                                             const FailureRule* failure) const
{
    if (failure && failure->failure == Failure::Late)
        start += options().lateMs / 1000.0;
    const double c = characterTime();
    Part part{"TX", reply, {}};
    for (int j = 0; j < reply.size(); ++j) {
        double t = start + (j + 1) * c;
        // From index size/2 on, bytes are pushed back by splitMs; an 8-byte reply keeps bytes 0–3
        // on time and delays 4–7.
        if (failure && failure->failure == Failure::Split && j >= reply.size() / 2)
            t += options().splitMs / 1000.0;
        part.due.push_back(t);
    }
    return part;
}

bool SimulatedLine::deliver(const std::vector<Part>& parts)
{
    bool begun = false;
    for (const Part& part : parts) {
        int next = 0;
        while (next < part.bytes.size()) {
            const double wait = part.due[size_t(next)] - now();
            if (wait > 0) {
                if (!pollOnce(wait))
                    return false;
                continue;
            }
            if (!begun) {
                // What the master wrote up to here came before the drive began to answer.
                takeInput();
                // Bytes read by now count as written before the answer began, so takeFrame marks
                // frames built from them early.
                m_earlyInput = int(m_input.size());
                begun = true;
            }
            if (next == 0) {
                // From the first byte of a part to its last the line is the drive's.
                m_onLine = true;
                m_lineMet = false;
            }
            int end = next;
            const double t = now();
            // Every byte already due goes in one write, so a late wake-up catches up rather than
            // trickling.
            while (end < part.bytes.size() && part.due[size_t(end)] <= t)
                ++end;
            // Logged before its last byte goes: whoever has read the reply finds it logged.
            if (end == part.bytes.size())
                log(part.kind, part.bytes, t);
            const ssize_t written = ::write(m_master, part.bytes.constData() + next, size_t(end - next));
            if (written < 0 && errno != EAGAIN) {
                m_onLine = false;
                return false;
            }
            next = written > 0 ? next + int(written) : end;  // a full line loses the bytes
        }
        m_onLine = false;
    }
    return true;
}

void SimulatedLine::answer(const QByteArray& request, double arrival, bool early)
{
    // A request whose first byte came while the drive still owed the answer to the one
    // before. The same frame again is the master that gave up waiting and tries again
    // (on a busy machine this drive may be slow to read): the same request, which takes
    // no further drive time. Another one is a second request on the line.
    const bool owed = early || !m_heldReply.isEmpty();
    const bool repeat = owed && request == m_lastRequest;
    m_lastRequest = request;
    if (repeat) {
        log("AGAIN", request, arrival);
    } else {
        m_drive->countRequest();
        log("RX", request, arrival);
        if (owed) {
            ++m_overlaps;
            note("OVERLAP: a request came before the answer to the one before");
        }
    }
    m_drive->registers().advanceTo(m_drive->time(now()));
    const int function = byteAt(request, 1);
    const int reg = (function == 3 || function == 6) ? byteAt(request, 2) << 8 | byteAt(request, 3) : -1;
    // A repeat leaves the request count unchanged, so it meets the same rule as its first send.
    const FailureRule* failure = FAILURE_FOR(options(), m_drive->requests(), reg);
    const double c = characterTime();

    std::vector<Part> parts;
    if (options().echo) {
        // The converter hears the request as it goes by.
        Part echo{"ECHO", request, {}};
        for (int i = 0; i < request.size(); ++i)
            echo.due.push_back(arrival + (i + 1) * c);
        parts.push_back(echo);
    }
    if (failure && failure->failure == Failure::Hangup) {
        deliver(parts);
        note("hang-up: the line goes away");
        m_hungUp = true;
        m_quit = true;
        return;
    }
    const QByteArray reply = replyTo(request, failure);
    // E.g. an 8-byte request at 9600 baud: arrival + 9.17 ms + 4.01 ms + turnaround.
    double start = arrival + request.size() * c + frameGap() + options().turnaroundMs / 1000.0;
    if (!m_heldReply.isEmpty()) {
        // The master spoke again: the answer held back goes out first.
        parts.push_back(replyPart(std::exchange(m_heldReply, QByteArray()), start, nullptr));
        start = parts.back().due.back() + frameGap() + options().turnaroundMs / 1000.0;
    }
    // A repeat or an empty reply is never held; a repeat's reply goes out with Held's timing,
    // which is none.
    if (failure && failure->failure == Failure::Held && !repeat && !reply.isEmpty()) {
        m_heldReply = reply;
        note("reply held back until the master sends again");
    } else if (!reply.isEmpty()) {
        parts.push_back(replyPart(reply, start, failure));
    }
    if (!deliver(parts))
        m_quit = true;
}

int SimulatedLine::run()
{
    std::printf("%s\n", m_path.c_str());
    std::fflush(stdout);
    note(("ready on " + m_path).c_str());
    // An unfinished frame gets at least 20 ms of silence before it is dropped, even when the frame
    // gap is shorter.
    const double gap = std::max(frameGap(), kMinimumGap);
    while (!m_quit) {
        // With input pending it waits only until that silence would pass; otherwise pollOnce
        // returns every half second to check signals and the parent.
        const double timeout = m_input.isEmpty() ? 0.5 : m_lastInput + gap - now();
        if (!pollOnce(timeout))
            break;
        double arrival = 0;
        bool early = false;
        for (QByteArray frame; !m_quit && !(frame = takeFrame(arrival, early)).isEmpty();)
            answer(frame, arrival, early);
        while (const std::optional<DriveChange> change = m_commands.nextChange(options()))
            become(*change);
        // Leftover bytes silent for the whole gap are dropped as noise.
        if (!m_input.isEmpty() && now() - m_lastInput >= gap) {
            log("DROP", m_input);
            m_input.clear();
            m_earlyInput = 0;
        }
    }
    if (m_overlaps > 0)
        std::fprintf(stderr, "drivesim: %d request(s) came while the drive owed an answer\n",
                     m_overlaps);
    note("end");
    return 0;
}
