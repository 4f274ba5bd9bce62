#pragma once

#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/boleto_ws_url.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TBoletoWS;
class TOAuth;
class TRUVeBoleto;
class TRUVeBoletoRetornoWS;
class TRUVeTitulo;
class TRUVeWebService;

// Shared texts of every bank interface.
inline const QString kMetodoNaoImplementado = QStringLiteral("Metodo %1 nao Implementado ");
inline const QString kOperacaoNaoImplementada =
    QStringLiteral("Operação %1 nao Implementado para este Banco");
inline const QString kErroGerarToken = QStringLiteral("Erro ao gerar token de Autenticação: %1");

// The request writer every bank interface derives from. The bare writer refuses every operation.
class TBoletoWSClass {
public:
    explicit TBoletoWSClass(TBoletoWS* ABoletoWS);
    virtual ~TBoletoWSClass();
    TBoletoWSClass(const TBoletoWSClass&) = delete;
    TBoletoWSClass& operator=(const TBoletoWSClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TBoletoWSClass"); }

    // Builds the request of the current operation for FTitulo (the list query when it is null).
    virtual void GerarRemessa(QString& ADados);
    // Performs the exchange of the request built last; true when the service accepted it.
    virtual bool Enviar();
    // Base: false, nothing changed.
    virtual bool NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken);

    TRUVeBoleto* FBoleto = nullptr;
    TRUVeTitulo* FTitulo = nullptr;
    TRUVeWebService* FDFeSSL = nullptr;
    std::unique_ptr<talvex::bankslip::ws::THTTPSend> FHTTPSend;
    TBoletoWS* FBoletoWS = nullptr;
    std::unique_ptr<TOAuth> FOAuth;
    std::unique_ptr<TRUVeBoletoWebServiceURL> FPURL;
    QString FRetornoWS;
    QString FPDadosMsg;
    QString FTipoRegistro = QStringLiteral("xml");
    quint32 FQuantidadeMaximoEnvioIntervalo = 0;
    quint32 FIntervaloEnvio = 0;

protected:
    [[noreturn]] void naoImplementado(const QString& metodo) const;
    // The log of an exchange's outcome: the writer, the code line, then the answer (with the reader's error
    // code when it was refused).
    void logRetornoEnvio(bool aceito, const QString& linhaCodigo);
};

// The response reader every bank interface derives from. The bare reader refuses every reading.
class TRetornoEnvioClass {
public:
    explicit TRetornoEnvioClass(TRUVeBoleto* ABoleto);
    virtual ~TRetornoEnvioClass();
    TRetornoEnvioClass(const TRetornoEnvioClass&) = delete;
    TRetornoEnvioClass& operator=(const TRetornoEnvioClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TRetornoEnvioClass"); }

    virtual bool LerListaRetorno();
    virtual bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS);
    // Called after each exchange with the title's index (0 for a list query).
    virtual bool RetornoEnvio(int AIndex);

    // The answer and request texts; the code and message stay.
    void Clear();
    void SetRetWS(const QString& value) { FRetWS = value.trimmed(); }
    const QString& RetWS() const { return FRetWS; }

    int CodRetorno() const { return FCodRetorno; }
    const QString& Msg() const { return FMsg; }
    int HTTPResultCode() const { return FHTTPResultCode; }

    TRUVeBoleto* FRUVeBoleto;
    TRUVeTitulo* FRUVeTitulo = nullptr;
    QString FRetWS;
    QString FEnvWS;
    int FCodRetorno = 0;
    QString FMsg;
    int FHTTPResultCode = 0;

protected:
    [[noreturn]] void naoImplementado(const QString& metodo) const;
};
