#pragma once

// What the families' web services keep of an answer and show the same way: the outcome of a batch
// operation, the service status query and the taxpayer-register query (inputs, outcome, log text). Each
// family's service derives from its own web-service base and from one of these.

#include "fiscal/dfe/conversao.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TDFeWebService;
class TRetConsStatServ;
class TRetConsCad;

namespace talvex::dfe {

// "dd/MM/yyyy hh:mm:ss", empty for a null time.
QString dataHoraLog(const QDateTime& ADataHora);
// State code of an abbreviation; 0 for none.
int codigoDaUF(const QString& AUF);

// What the last answer of a batch operation (sending, receipt) said.
class RespostaDoLote {
public:
    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }
    const QString& xMotivo() const { return FxMotivo; }

protected:
    // The receipt query (consReci) of the family's group tag, with the service's generator options.
    static QString pedidoDoRecibo(const TDFeWebService& servico, const QString& versao, const QString& ns,
                                  const QString& tag, TRUVeTipoAmbiente tpAmb, const QString& nRec);
    // The head of an answer (version, environment, application, status, state, reason) as the outcome.
    template <class Resposta> void lerCabecalho(const Resposta& r) {
        Fversao = r.versao;
        FTpAmb = r.tpAmb;
        FverAplic = r.verAplic;
        FcStat = r.cStat;
        FcUF = r.cUF;
        FxMotivo = r.xMotivo;
    }

    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
    QString Fversao, FverAplic, FxMotivo;
    int FcStat = 0, FcUF = 0;
};

// The answer of the query of one document by its key: its last act (a cancellation when there is one, else
// the authorisation) and the answer's head.
class RespostaDaConsulta {
public:
    const QString& Protocolo() const { return FProtocolo; }
    const QDateTime& DhRecbto() const { return FDhRecbto; }
    const QString& XMotivo() const { return FXMotivo; }
    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }

protected:
    // Before a call: no answer yet (the environment and state stay the settings').
    void limparConsulta();

    QString FProtocolo, FXMotivo, Fversao, FverAplic;
    QDateTime FDhRecbto;
    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0;
};

// The voiding of a range of numbers: what is asked (the inputs survive Clear) and the answer.
class InutilizacaoDFe : public RespostaDoLote {
public:
    QString CNPJ;
    int Modelo = 0, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
    const QString& Justificativa() const { return FJustificativa; }

    const QString& ID() const { return FID; }
    const QString& Protocolo() const { return FProtocolo; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    const QString& NomeArquivo() const { return FNomeArquivo; }

protected:
    // Before a call: no answer yet (the environment and state stay the settings').
    void limparInutilizacao();
    // The authority's answer (a family's retInut reader) taken as the outcome.
    template <class Retorno> void lerInutilizacao(const Retorno& ret) {
        Fversao = ret.versao;
        FTpAmb = ret.tpAmb;
        FverAplic = ret.verAplic;
        FcStat = ret.cStat;
        FxMotivo = ret.xMotivo;
        FcUF = ret.cUF;
        FdhRecbto = ret.dhRecbto;
        FProtocolo = ret.nProt;
    }
    QString msgLogInutilizacao() const;

    QString FJustificativa, FID, FProtocolo, FNomeArquivo;
    QDateTime FdhRecbto;
};

// The answer of the service status query.
class RespostaStatusServico {
public:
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
    // Before a call: no answer yet (the environment and state stay the settings').
    void limparStatus();
    void lerStatus(const TRetConsStatServ& ret);
    // The text of the answer, the state by its abbreviation.
    QString msgLogStatus() const;
    static QString msgErroStatus();

    QString Fversao, FverAplic, FxMotivo, FxObs;
    TRUVeTipoAmbiente FtpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0, FTMed = 0;
    QDateTime FdhRecbto, FdhRetorno;
};

// The taxpayer-register query: which party is asked for, and the answer.
class ConsultaCadastroDFe {
public:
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
    int cUF() const { return FcUF; }
    const QDateTime& DhCons() const { return FDhCons; }
    TRetConsCad& RetConsCad() const { return *FRetConsCad; }

protected:
    ConsultaCadastroDFe();
    ~ConsultaCadastroDFe();
    ConsultaCadastroDFe(const ConsultaCadastroDFe&) = delete;
    ConsultaCadastroDFe& operator=(const ConsultaCadastroDFe&) = delete;

    // Before a call: no answer yet (the state code stays the settings').
    void limparCadastro();
    // The answer read into RetConsCad taken as the outcome; true when the register answered (111, 112).
    bool lerCadastro();
    QString msgLogCadastro() const;

private:
    // The identifier asked for, the other two emptied; an empty value changes nothing.
    void escolher(QString& campo, const QString& AValue);

protected:
    QString FIE, FCNPJ, FCPF;
    QString Fversao, FverAplic, FxMotivo;
    int FcStat = 0, FcUF = 0;
    QDateTime FDhCons;
    std::unique_ptr<TRetConsCad> FRetConsCad;
};

} // namespace talvex::dfe
