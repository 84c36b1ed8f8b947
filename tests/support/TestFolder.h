#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder for one test: AppPaths points at it while the object lives.
// With withStructureDb the built structure database is copied in, as an installation has it.
class TestFolder
{
public:
    // Every save is flushed to the medium: a test that saves thousands of files asks for a
    // folder in memory, which it gets where the system offers one.
    enum class Medium { Disk, Memory };

    explicit TestFolder(bool withStructureDb = true, Medium medium = Medium::Disk);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes a file of the folder (Latin-1 bytes as given) and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // Spellings of a file of the folder that all name that one file: its path, through "." and
    // "..", and through a symbolic link; makes the subfolder and the link they go through.
    QStringList spellingsOf(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The bytes of a file; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

// Runs statements on a database file (created when missing) with the program's connection
// settings, foreign keys enforced; a failing statement fails the test.
void RunSqlOnFile(const QString& path, const QStringList& statements);

// Runs statements on a database file as another program would, with SQLite's own settings: no
// limit on a value's length, no foreign key enforced. Raises VsError when one fails.
void RunSqlAsAnotherProgram(const QString& path, const QStringList& statements);

// Statements for RunSqlOnFile that add views of the file's own, written straight into the
// schema table, until it holds `rows` rows.
QStringList ViewsFillingSchemaTo(int rows);

// Statements for RunSqlOnFile that give the schema object of that name another statement,
// written straight into the schema table, as a file changed by hand holds it.
QStringList SchemaStatementRewritten(const QString& name, const QString& sql);

// The lines of the log file of the current program folder.
QStringList LogFileLines();
