#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>

// An archive file for the unzip library to read: the library seeks to each field of a
// directory record and to each block of an extra field, and every seek of a QFile is a system
// call that costs more than the read. Small reads are served from one cached block, so a seek
// costs nothing; reads of entry data go to the file.
class ZipReadFile : public QIODevice
{
public:
    explicit ZipReadFile(const QString& path);

    // Opens the file for reading (when it cannot, errorString says why); any other mode fails.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    QByteArray m_block;
    qint64 m_blockStart = 0;
};
