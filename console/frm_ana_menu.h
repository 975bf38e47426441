#pragma once

#include <QMainWindow>

class FrmAnaMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmAnaMenu(QWidget* parent = nullptr) : QMainWindow(parent) {}
};
