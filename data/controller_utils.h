#pragma once

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// Utilities of the newer screens: the shared text and date routines plus the postal-code lookup, an
// internet time that falls back to today's date, and a blocking delay. Stateless; each screen makes its own.
class TControllerUtils {
public:
    bool ValidaCPF(const QString& num) const;
    bool ValidaCNPJ(const QString& num) const;
    QString FormataCPF(const QString& CPF) const;
    QString FormataCNPJ(const QString& CNPJ) const;
    // Only the digits of Texto.
    QString RemoveChar(const QString& Texto) const;
    QString RemoveCharValor(const QString& Texto) const;
    QString RemoveAcento(const QString& pText) const;
    QString MascaraTelefone(const QString& texto) const;
    QString ValidaData(const QString& Data) const;
    QString DataPorExtenso(const QDate& data) const;
    QString Extenso(double valor) const;
    bool InternetConectado() const;
    QString PathWithDelim(const QString& APath) const;
    QString MD5(const QString& texto) const;
    QStringList& SBreakApart(const QString& BaseString, const QString& BreakString,
                             QStringList& StringList) const;

    // The server's time when the machine is connected, otherwise today's date at midnight.
    QDateTime ObterDataHoraInternet(const QString& servidor = QString(), int timeoutMs = 5000) const;

    // Address of a postal code, keys "logradouro", "complemento", "bairro", "codcidade", "cidade", "uf";
    // empty when the code is unknown. Failures of the service raise. An empty service address takes the one
    // the data module was configured with (or the component's default when there is no data module).
    QMap<QString, QString> ConsultarCEP(const QString& aCEP, const QString& aURLServico = QString()) const;

    // Blocks the calling thread for MSec milliseconds without processing events.
    void Delay(unsigned int MSec) const;

    // The window whose closing ends the program. The data layer only keeps the pointer; the screens layer
    // moves the quit-on-close flag from the previous window to the new one through OnMainFormChanged,
    // which the program installs at start.
    void SetMainForm(QObject* FormAtivo) const;
    static QObject* MainForm();
    static std::function<void(QObject* anterior, QObject* atual)> OnMainFormChanged;
};
