/*
 * Formats a failure as its number, " - " and its description.
 */
#include "platform/failure.h"

#include <utility>

// m_what is declared last, so it is built after the two fields that text() reads.
Failure::Failure(int number, QString description)
    : m_number(number), m_description(std::move(description)), m_what(text().toStdString()) {}

QString Failure::text() const {
    return QString::number(m_number) + QStringLiteral(" - ") + m_description;
}
