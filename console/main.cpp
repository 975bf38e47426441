#include "console/frm_ana_menu.h"
#include <QApplication>
int main(int argc, char** argv) { QApplication app(argc, argv); FrmAnaMenu f; f.show(); return app.exec(); }
