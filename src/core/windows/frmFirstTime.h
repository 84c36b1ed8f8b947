#pragma once

#include "core/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The wizard that puts a data database in place on a first start: connect to an existing
// one, build a new empty one, or build one from the files of an old installation. While a
// database is built it shows the progress on its last page.
class frmFirstTime : public QDialog, public ProgressSink
{
    Q_OBJECT

public:
    enum Page { ChoicePage = 0, DataFilePage = 1, OldFilesPage = 2, WorkingPage = 3 };

    explicit frmFirstTime(QWidget* parent = nullptr);

    void Message(const QString& text) override;
    void ProgressBarSetting(int value) override;

    int currentPage() const;
    // Whether the road of the old-format import can be taken: its converter is plugged in and
    // the structure database holds its field maps.
    static bool oldFormatImportAvailable();

    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdCancel_Click();
    void cmdBrowse_Click();
    void cmdBrowseFPDir_Click();

    // Closing the wizard any other way than by finishing a road leaves no data database set.
    void reject() override;

private:
    struct PathPage {
        QString pageName;
        QString explanationName;
        QString explanation;
        QString caption;
        QString pathLabelName;
        QString browseName;
    };
    QWidget* buildPathPage(const PathPage& look, QLabel*& pathLabel, void (frmFirstTime::*browse)());
    QWidget* buildChoicePage();
    QWidget* buildDataFilePage();
    QWidget* buildOldFilesPage();
    QWidget* buildWorkingPage();
    void showPage(int page);
    void ShowWizardStep();
    void setDataFile(const QString& path);
    void connectToExisting();
    void finishDataFilePage();
    // The question before a file is built over; what a data database holds is named.
    static bool overwriteConfirmed(const QString& file);
    void finishOldFilesPage();
    void takeOldInstallationSettings();
    void finish();

    QStackedWidget* m_pages = nullptr;
    QRadioButton* m_optLoadFoxpro = nullptr;
    QRadioButton* m_optConnectExisting = nullptr;
    QRadioButton* m_optNewDatabase = nullptr;
    QLabel* m_lblVsData = nullptr;
    QLabel* m_lblFpDir = nullptr;
    QLabel* m_lblWaitMessage = nullptr;
    QProgressBar* m_prgBar = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdPrev = nullptr;
    QPushButton* m_cmdNext = nullptr;
};

// Where an old installation keeps its files when nobody moved them.
QString DefaultFoxproFolder();
