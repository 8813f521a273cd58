#pragma once

#include <QBuffer>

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
