// The floor of the start benchmark: a bare Qt Widgets program showing one small window with a line edit
// and a button, as little as a login window can be.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Login"));
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLineEdit(&janela));
    layout->addWidget(new QPushButton(QStringLiteral("Entrar"), &janela));
    janela.resize(800, 400);
    janela.show();
    return app.exec();
}
