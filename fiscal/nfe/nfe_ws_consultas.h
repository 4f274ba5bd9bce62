#pragma once

// The two questions to the authority that carry no document: whether the NF-e service of the state is
// operating, and a taxpayer's registration by IE, CNPJ or CPF.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <QDateTime>
#include <memory>

class TRetConsCad;

class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TRUVeNFe* AOwner);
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
    QString ClassName() const override { return QStringLiteral("TNFeStatusServico"); }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception& E) override;

private:
    QString Fversao, FverAplic, FxMotivo, FxObs;
    TRUVeTipoAmbiente FtpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0, FTMed = 0;
    QDateTime FdhRecbto, FdhRetorno;
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TRUVeNFe* AOwner);
    ~TNFeConsultaCadastro() override;
    void Clear() override;

    // The state to ask; empty asks the configured one.
    QString UF;
    const QString& IE() const { return FIE; }
    const QString& CNPJ() const { return FCNPJ; }
    const QString& CPF() const { return FCPF; }
    // A non-empty identifier empties the other two; an empty one changes nothing else.
    void SetIE(const QString& AValue);
    void SetCNPJ(const QString& AValue);
    void SetCPF(const QString& AValue);

    const QString& versao() const { return Fversao; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    const QDateTime& DhCons() const { return FDhCons; }
    int cUF() const { return FcUF; }
    TRetConsCad& RetConsCad() const { return *FRetConsCad; }

protected:
    QString ClassName() const override { return QStringLiteral("TNFeConsultaCadastro"); }
    void PrepararServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    QString GerarUFSoap() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    void conferirCadastroDaResposta() const;
    bool consultaMT() const;

    QString FIE, FCNPJ, FCPF;
    QString Fversao, FverAplic, FxMotivo;
    int FcStat = 0, FcUF = 0;
    QDateTime FDhCons;
    std::unique_ptr<TRetConsCad> FRetConsCad;
    QString FOldBodyElement;
};
