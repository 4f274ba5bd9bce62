#pragma once

// Base of every CT-e web-service operation: the status the component reports while a call runs, the
// endpoint from the CT-e service table, the SOAP header rule (the 4.00 services take none), and the service
// status and taxpayer-register queries, which need nothing more.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/webservice.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TRUVeCTe;
class TConfiguracoesCTe;
class TRetConsCad;

class TCTeWebService : public TDFeWebService {
public:
    explicit TCTeWebService(TRUVeCTe* AOwner);

    void Clear() override;

    RUVeCTeConversao::TStatusRUVeCTe Status() const { return FPStatus; }
    RUVeCTeConversao::TLayOutCTe Layout() const { return FPLayout; }

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;
    QString ClassName() const override { return QStringLiteral("TCTeWebService"); }

    TRUVeCTe* CTe() const;
    TConfiguracoesCTe& ConfiguracoesCTe() const { return *FPConfiguracoesCTe; }
    RUVeCTeConversao::TVersaoCTe VersaoDF() const;
    // "cteCabecMsg" below 4.00, none from 4.00.
    void AplicarRegraCabecalho();
    // The address and version of the layout's service in the section given, for the model given.
    void LerEndereco(RUVeCTeConversao::TModeloCTe AModelo, const QString& ASecao, double AVersao);

    RUVeCTeConversao::TStatusRUVeCTe FPStatus = RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle;
    RUVeCTeConversao::TLayOutCTe FPLayout = RUVeCTeConversao::TLayOutCTe::LayCTeStatusServico;
    TConfiguracoesCTe* FPConfiguracoesCTe;
};

class TCTeStatusServico : public TCTeWebService {
public:
    explicit TCTeStatusServico(TRUVeCTe* AOwner);
    void Clear() override;

    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente tpAmb() const { return FtpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    int TMed() const { return FTMed; }
    const QDateTime& dhRetorno() const { return FdhRetorno; }
    const QString& xObs() const { return FxObs; }

protected:
    QString ClassName() const override { return QStringLiteral("TCTeStatusServico"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception& E) override;

private:
    QString Fversao, FverAplic, FxMotivo, FxObs;
    TRUVeTipoAmbiente FtpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0, FTMed = 0;
    QDateTime FdhRecbto, FdhRetorno;
};

class TCTeConsultaCadastro : public TCTeWebService {
public:
    explicit TCTeConsultaCadastro(TRUVeCTe* AOwner);
    ~TCTeConsultaCadastro() override;
    void Clear() override;

    // Inputs; a value given empties the other two documents.
    QString UF;
    const QString& IE() const { return FIE; }
    const QString& CNPJ() const { return FCNPJ; }
    const QString& CPF() const { return FCPF; }
    void SetIE(const QString& AValue);
    void SetCNPJ(const QString& AValue);
    void SetCPF(const QString& AValue);

    const QString& versao() const { return Fversao; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& DhCons() const { return FDhCons; }
    TRetConsCad& RetConsCad() const { return *FRetConsCad; }

protected:
    QString ClassName() const override { return QStringLiteral("TCTeConsultaCadastro"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    QString GerarUFSoap() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    QString FIE, FCNPJ, FCPF, Fversao, FverAplic, FxMotivo;
    int FcStat = 0, FcUF = 0;
    QDateTime FDhCons;
    std::unique_ptr<TRetConsCad> FRetConsCad;
};

namespace talvex::cte {
// "dd/MM/yyyy hh:mm:ss", empty for a null time.
QString dataHoraLog(const QDateTime& ADataHora);
// State code of an abbreviation; 0 for none.
int codigoDaUF(const QString& AUF);
} // namespace talvex::cte
