/*
 * Checks a configured address for a newer program version. start refuses a second check while one
 * runs, reports an empty or refused address on the next event-loop turn, and otherwise fetches the
 * address with a timeout, a redirect limit and a size cap. onReplyFinished turns the reply into a
 * single result through PARSE_UPDATE_INFO and COMPARE_VERSIONS. finish clears the running flag and
 * emits finished. UPDATE_RESULT_TEXT turns a result into message-box text.
 */
#include "shell/UpdateCheck.h"

#include "platform/Settings.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace {

std::optional<QList<int>> versionParts(const QString& text)
{
    // At most six digits a part, so toInt cannot overflow: "1.10.2" gives {1, 10, 2}, while "1.x"
    // or "" give nothing.
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,6}(\\.\\d{1,6})*$"));
    const QString t = text.trimmed();
    if (!dotted.match(t).hasMatch())
        return std::nullopt;
    QList<int> parts;
    for (const QString& p : t.split('.'))
        parts.append(p.toInt());
    return parts;
}

// Text from the server is shown in a message box: keep it plain and short.
QString plainText(const QString& text)
{
    QString t;
    for (QChar c : text)
        if (c.isPrint() && c != '<' && c != '>')
            t.append(c);
    return t.trimmed().left(200);
}

bool isLoopback(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Besides "localhost", only a literal loopback address counts; names are never resolved.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

std::optional<int> COMPARE_VERSIONS(const QString& a, const QString& b)
{
    const auto pa = versionParts(a), pb = versionParts(b);
    if (!pa || !pb)
        return std::nullopt;
    // Missing parts count as 0: "1.2" and "1.2.0" compare equal, and "1.10" is above "1.9".
    for (qsizetype i = 0; i < std::max(pa->size(), pb->size()); ++i) {
        const int x = i < pa->size() ? pa->at(i) : 0, y = i < pb->size() ? pb->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<UpdateInfo> PARSE_UPDATE_INFO(const QByteArray& data)
{
    UpdateInfo info;
    for (QString line : QString::fromUtf8(data).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        // Lines without '=' or with nothing before it are skipped. A later version or download
        // line replaces an earlier one.
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("version"))
            info.version = value;
        else if (name == QLatin1String("download"))
            info.where = plainText(value);
    }
    // Data without a well-formed version gives no result at all.
    if (!versionParts(info.version))
        return std::nullopt;
    return info;
}

QUrl UPDATE_ADDRESS()
{
    const QString text =
        platform::SettingsStore(platform::kSetupKey).readString(QStringLiteral("UPDATE"), QStringLiteral("URL"));
    // Strict parsing; a blank setting gives an empty URL, which start reports without using the
    // network.
    return text.trimmed().isEmpty() ? QUrl() : QUrl(text.trimmed(), QUrl::StrictMode);
}

bool UPDATE_ADDRESS_ALLOWED(const QUrl& address, QString* why)
{
    QString reason;
    // Plain http is accepted only for a loopback host; any other scheme is refused with its
    // reason.
    if (!address.isValid() || address.host().isEmpty())
        reason = QStringLiteral("the update address is not valid");
    else if (address.scheme() == QLatin1String("https"))
        return true;
    else if (address.scheme() == QLatin1String("http") && isLoopback(address.host()))
        return true;
    else
        reason = QStringLiteral("the update address must start with https://");
    if (why)
        *why = reason;
    return false;
}

QString UPDATE_RESULT_TEXT(const UpdateResult& result, const QString& currentVersion)
{
    switch (result.outcome) {
    case UpdateResult::Outcome::NoUpdate:
        return QStringLiteral("No update available. You are using the latest version (") +
               currentVersion + QStringLiteral(").");
    case UpdateResult::Outcome::UpdateAvailable:
        return QStringLiteral("Update Available\r\rVersion ") + result.latestVersion +
               QStringLiteral(" of the program is available (this is version ") + currentVersion +
               QStringLiteral(").\r") +
               (result.where.isEmpty()
                    ? QStringLiteral("Please ask your supplier for the new version.")
                    : QStringLiteral("Get it from: ") + result.where);
    case UpdateResult::Outcome::Failed:
        return QStringLiteral("Unable to check for updates: ") + result.error + '.';
    }
    return {};
}

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {}

UpdateCheck::~UpdateCheck()
{
    if (m_reply) {
        // The reply is disconnected before abort, so its finished signal cannot reach this object
        // while it is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

bool UpdateCheck::start(const QUrl& address, const QString& currentVersion)
{
    if (m_running)
        return false;
    m_running = true;
    m_currentVersion = currentVersion;
    // Each early outcome is emitted through a zero timer, so finished never fires before start has
    // returned.
    if (address.isEmpty()) {
        // Nothing configured: no network is touched.
        QTimer::singleShot(0, this, [this] { finish({}); });
        return true;
    }
    QString why;
    if (!UPDATE_ADDRESS_ALLOWED(address, &why)) {
        QTimer::singleShot(0, this, [this, why] {
            finish({UpdateResult::Outcome::Failed, {}, {}, why});
        });
        return true;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    request.setTransferTimeout(kTimeoutMs);
    // Never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Cleared per request; the progress handler sets it when more than kMaxInfoSize bytes arrive.
    m_tooLarge = false;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxInfoSize && m_reply) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onReplyFinished);
    return true;
}

void UpdateCheck::onReplyFinished()
{
    QNetworkReply* reply = m_reply;
    // m_reply is cleared first, so the progress handler and the destructor no longer touch this
    // reply; deleteLater keeps it readable here.
    m_reply = nullptr;
    reply->deleteLater();
    UpdateResult result;
    result.outcome = UpdateResult::Outcome::Failed;
    const QByteArray data = reply->readAll();
    // Too large is tested before the error, because its abort also shows as
    // OperationCanceledError, which otherwise reads as a timeout.
    if (m_tooLarge || data.size() > kMaxInfoSize)
        result.error = QStringLiteral("the update information is too large");
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        result.error = QStringLiteral("the update server did not answer in time");
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else if (const auto info = PARSE_UPDATE_INFO(data); !info)
        result.error = QStringLiteral("the update information could not be read");
    else if (const auto order = COMPARE_VERSIONS(info->version, m_currentVersion); !order)
        result.error = QStringLiteral("the program's version could not be compared");
    else {
        // Only a server version above the current one is an update; an equal or lower one gives
        // NoUpdate.
        result.outcome = *order > 0 ? UpdateResult::Outcome::UpdateAvailable
                                    : UpdateResult::Outcome::NoUpdate;
        result.latestVersion = info->version;
        result.where = info->where;
    }
    finish(result);
}

void UpdateCheck::finish(const UpdateResult& result)
{
    // The flag is cleared before the signal, so a slot may start the next check at once.
    m_running = false;
    emit finished(result);
}
