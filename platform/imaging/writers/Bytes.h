#pragma once

#include <QByteArray>

namespace platform::imaging::writers {

/// Appends whole numbers in the byte orders file headers use.
struct Bytes
{
    QByteArray data;

    void u8(int v) { data.append(char(v & 0xFF)); }
    void le16(int v)
    {
        u8(v);
        u8(v >> 8);
    }
    void le32(quint32 v)
    {
        le16(int(v & 0xFFFF));
        le16(int(v >> 16));
    }
    void be16(int v)
    {
        u8(v >> 8);
        u8(v);
    }
    void be32(quint32 v)
    {
        be16(int(v >> 16));
        be16(int(v & 0xFFFF));
    }
    void zeros(int count) { data.append(count, '\0'); }
};

} // namespace platform::imaging::writers
