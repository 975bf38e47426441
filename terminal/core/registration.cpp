#include "terminal/core/registration.h"
#include "common/baglanti_cumlesi.h"
#include "platform/blanks.h"
#include "platform/failure.h"

namespace {

// Closes the connection however the step ends, so the next one starts from a closed one.
struct ClosedOnExit {
    Connection& connection;
    ~ClosedOnExit() { connection.close(); }
};

// Rolls back unless committed. A refused rollback is dropped: the failure that led here
// is the one to show, and the close that follows ends the transaction without its changes.
class RolledBackUnlessCommitted {
  public:
    explicit RolledBackUnlessCommitted(Connection& connection) : m_connection(connection) {
        m_connection.beginTransaction();
    }
    ~RolledBackUnlessCommitted() {
        if (m_committed)
            return;
        try {
            m_connection.rollback();
        } catch (const Failure&) {
        }
    }
    RolledBackUnlessCommitted(const RolledBackUnlessCommitted&) = delete;
    RolledBackUnlessCommitted& operator=(const RolledBackUnlessCommitted&) = delete;

    void commit() {
        m_connection.commit();
        m_committed = true;
    }

  private:
    Connection& m_connection;
    bool m_committed = false;
};

} // namespace

void registerPc(DataEnvironment1& environment, const SunucuVeriTabaniBilgileri& settings,
                const QString& address, const QString& name) {
    Connection& cnn = environment.Cnn1;
    const ClosedOnExit closed{cnn};
    cnn.setConnectionString(BaglantiCumlesi(settings));
    cnn.open();
    const QVariantList values{trimBlanks(address), trimBlanks(name)};
    RolledBackUnlessCommitted transaction(cnn);
    environment.runStatement(QStringLiteral("DELETE FROM HAREKET WHERE PCIP = ? OR PCISIM = ?"),
                             values);
    environment.runStatement(QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM) VALUES (?, ?)"),
                             values);
    transaction.commit();
}
