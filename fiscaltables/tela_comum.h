#pragma once

#include <QString>
#include <QWidget>

class QFormLayout;
class QLineEdit;
class QToolButton;
class TDataSource;
class TDBEdit;
class TDBNumericEdit;

namespace talvex::fiscal {

// First, prior, next and last over a data source, for the registers that show one row at a time.
class TDBNavegador : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavegador(TDataSource* fonte, QWidget* parent = nullptr);
    QToolButton *Primeiro, *Anterior, *Proximo, *Ultimo;

private:
    TDataSource* m_fonte;
};

// What the operator types goes in upper case, as the registers keep their codes and descriptions.
void Maiusculas(QLineEdit* edit);

// A bound editor with its label in a form.
TDBEdit* CampoTexto(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                    const QString& nome);
TDBNumericEdit* CampoNumero(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                            const QString& campo, const QString& nome);

// The hourglass for as long as the object lives.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// The text of an exception as the operator sees it.
QString TextoErro(const std::exception& e);

} // namespace talvex::fiscal
