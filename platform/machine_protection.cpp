/*
 * Seals short text with libsodium secretbox under a key hashed from a machine identity, and opens
 * it again. The key is derived at construction from a given identity or, for forThisMachine,
 * lazily in key() from the first non-empty identity file, then cached in the mutable m_key. Sealed
 * text is the prefix followed by base64 of the nonce, MAC and ciphertext, and unprotectText checks
 * each layer before opening.
 */
#include "platform/machine_protection.h"
#include "platform/failure.h"

#include <QFile>

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace {

// Constants, not objects built at start: a protection made by another file's static
// initialiser may run before this file's.
constexpr QByteArrayView Prefix("lumivar-korumali:v1:");

// Binds the key to this application: the same machine id gives other programs other keys.
constexpr QByteArrayView KeyContext("Lumivar.MachineProtection.v1");
// The context serves as the hash key, and crypto_generichash rejects keys shorter than this
// minimum.
static_assert(KeyContext.size() >= crypto_generichash_KEYBYTES_MIN);

void initialiseSodium() {
    static std::once_flag once;
    // call_once runs sodium_init once across threads; if the lambda throws, the flag stays unset
    // and a later call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

const unsigned char* bytes(QByteArrayView data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}
unsigned char* bytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

QByteArray readIdentity(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimmed so a trailing newline does not change the key; an unreadable or empty file gives
    // empty, which key() skips.
    return file.readAll().trimmed();
}

QByteArray keyOf(const QByteArray& machineIdentity) {
    initialiseSodium();
    // The digest length equals the secretbox key size, so the hash output is the key itself.
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_generichash(bytes(key), key.size(), bytes(machineIdentity), machineIdentity.size(),
                       bytes(KeyContext), KeyContext.size());
    return key;
}

} // namespace

MachineProtection::MachineProtection(const QByteArray& machineIdentity)
    : m_key(keyOf(machineIdentity)) {}

MachineProtection MachineProtection::forThisMachine(const QStringList& identityFiles) {
    MachineProtection protection;
    protection.m_identityFiles = identityFiles;
    return protection;
}

const QByteArray& MachineProtection::key() const {
    // An empty key means not yet derived; once derived it is cached, so later calls read no file.
    if (!m_key.isEmpty())
        return m_key;
    for (const QString& path : m_identityFiles) {
        const QByteArray identity = readIdentity(path);
        if (!identity.isEmpty())
            return m_key = keyOf(identity);
    }
    throw Failure(Failure::FileNotFound, QStringLiteral("Bilgisayar kimliği bulunamadı: %1")
                                             .arg(m_identityFiles.join(QStringLiteral(", "))));
}

QString MachineProtection::protectText(const QString& plain) const {
    const QByteArray message = plain.toUtf8();
    // The buffer holds the nonce first, then the MAC and ciphertext that crypto_secretbox_easy
    // writes right after it.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                      Qt::Uninitialized);
    unsigned char* nonce = bytes(sealed);
    // A fresh random nonce per call makes the same text seal to a different string each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(message), message.size(),
                          nonce, bytes(key()));
    return QString::fromLatin1(sealed.toBase64().prepend(Prefix));
}

bool MachineProtection::isProtectedText(const QString& text) {
    return text.startsWith(QLatin1String(Prefix));
}

std::optional<QString> MachineProtection::unprotectText(const QString& text) const {
    if (!isProtectedText(text))
        return std::nullopt;
    const QString body = text.mid(Prefix.size());
    // Rejecting non-ASCII here keeps toLatin1 from changing characters before base64 decoding.
    for (const QChar c : body)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(body.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray& sealed = *decoded;
    // Shorter than nonce plus MAC cannot be sealed text, and the check keeps the message size
    // below from going negative.
    if (sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const unsigned char* nonce = bytes(sealed);
    const qsizetype cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    QByteArray message(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // A key from another machine or altered bytes fail authentication here, giving nullopt rather
    // than garbage.
    if (crypto_secretbox_open_easy(bytes(message), nonce + crypto_secretbox_NONCEBYTES, cipherSize,
                                   nonce, bytes(key())) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}
