#include "terminal/core/registration.h"
#include "common/baglanti_cumlesi.h"
#include "platform/blanks.h"

namespace {

// Closes the connection however the step ends, so the next one starts from a closed one.
struct ClosedOnExit {
    Connection& connection;
    ~ClosedOnExit() { connection.close(); }
};

} // namespace

void registerPc(DataEnvironment1& environment, const SunucuVeriTabaniBilgileri& settings,
                const QString& address, const QString& name) {
    Connection& cnn = environment.Cnn1;
    const ClosedOnExit closed{cnn};
    cnn.setConnectionString(BaglantiCumlesi(settings));
    cnn.open();
    const QVariantList values{trimBlanks(address), trimBlanks(name)};
    cnn.executeAtomically(
        {{QStringLiteral("DELETE FROM HAREKET WHERE PCIP = ? OR PCISIM = ?"), values},
         {QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM) VALUES (?, ?)"), values}});
}
