#pragma once

#include <QBuffer>

#include <algorithm>

// A device that takes `capacity` bytes and then refuses to write, like a
// disk that fills up part of the way through a save.
class FailingDevice : public QBuffer
{
public:
    explicit FailingDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (size() + length > m_capacity) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, length);
    }

private:
    qint64 m_capacity;
};

// A device that, like a file on a disk filling up, takes the part of a write
// that still fits and says nothing of the rest; only the next write, which
// finds no room at all, fails with the system's reason.
class ShortWritingDevice : public QBuffer
{
public:
    explicit ShortWritingDevice(qint64 capacity) : m_capacity(capacity)
    {
        open(QIODevice::WriteOnly);
    }

    int writes = 0; // the writes handed to the device

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        ++writes;
        const qint64 room = m_capacity - size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, std::min(length, room));
    }

private:
    qint64 m_capacity;
};
