#pragma once

#include <QMainWindow>

class QLabel;
class QPushButton;

// The main window: the hub from which every window of the program is opened.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    void setVersionInfo(const QString& text);
    QString versionInfo() const;
    void ShowAdminMenus();

private:
    QLabel* m_lblVersionInfo = nullptr;
    QPushButton* m_cmdExit = nullptr;
};
