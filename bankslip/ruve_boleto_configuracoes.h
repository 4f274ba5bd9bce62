#pragma once

#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/ruve_boleto_types.h"
#include "platform/net/ssl.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Log settings the bank API dispatcher reads.
class TRUVeArquivos {
public:
    TNivelLog LogNivel = TNivelLog::logNenhum;
    QString PathGravarRegistro;
    QString NomeArquivoLog;
    // Sees every log line; setting Tratado also writes the line whatever LogNivel says.
    std::function<void(const QString& ALogLine, bool& Tratado)> OnGravarLog;

    // The settings, not the event.
    void Assign(const TRUVeArquivos& source);
};

// Bank API settings, over the certificate and transport settings of the fiscal frame.
class TRUVeWebService : public TDFeSSL {
public:
    TRUVeWebService();

    TTipoAmbienteWS Ambiente = TTipoAmbienteWS::tawsHomologacao;
    TOperacao Operacao = TOperacao::tpInclui;
    QString VersaoDF = QStringLiteral("1.2");
    QString ArquivoCRT;
    QString ArquivoKEY;
    TRUVeBoletoWSFiltroConsulta Filtro;

    const QByteArray& Certificado() const { return m_certificado; }
    // The content replaces the file.
    void SetCertificado(const QByteArray& value);
    // A secret: never logged or shown.
    const QByteArray& ChavePrivada() const { return m_chavePrivada; }
    void SetChavePrivada(const QByteArray& value);

    // The registration dispatcher replaces it.
    virtual bool Enviar();

private:
    QByteArray m_certificado;
    QByteArray m_chavePrivada;
};

namespace talvex::bankslip {
// Kept in a namespace: the fiscal frame, linked into the same program, has a TConfiguracoes of its own.
class TConfiguracoes {
public:
    TRUVeArquivos Arquivos;
    TRUVeWebService WebService;
};
} // namespace talvex::bankslip
