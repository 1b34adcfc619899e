#pragma once

#include <QByteArray>

#include <string_view>

// The bytes of a core text, for QCOMPARE and test tables.
inline QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
