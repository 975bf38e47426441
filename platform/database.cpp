#include "platform/database.h"
#include "platform/failure.h"

ConnectionKeywords ConnectionKeywords::parse(const QString&) { throw Failure(5, QStringLiteral("yapılmadı")); }
Recordset::Recordset(QStringList fieldNames, QVector<QVariantList> rows) : m_names(std::move(fieldNames)), m_rows(std::move(rows)) {}
void Recordset::moveFirst() { m_position = 0; }
void Recordset::moveNext() { ++m_position; }
QVariant Recordset::field(const QString&) const { throw Failure(3265, QStringLiteral("yapılmadı")); }
QVariant Recordset::fieldValue(int index) const { return m_rows.at(m_position).at(index); }
Connection::Connection(InstallSettings installation, QString installFolder) : m_installation(std::move(installation)), m_installFolder(std::move(installFolder)) {}
Connection::~Connection() = default;
void Connection::setConnectionString(const QString& s) { m_connectionString = s; }
void Connection::open() { throw Failure(5, QStringLiteral("yapılmadı")); }
void Connection::close() {}
bool Connection::isOpen() const { return false; }
void Connection::execute(const QString&, const QVariantList&) { throw Failure(3704, QStringLiteral("yapılmadı")); }
Recordset Connection::query(const QString&, const QVariantList&) { throw Failure(3704, QStringLiteral("yapılmadı")); }
