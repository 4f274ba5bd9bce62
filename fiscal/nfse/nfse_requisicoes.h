#pragma once

// The parameters of the NFS-e operations that take more than a number and a series: the NFS-e query, the
// cancellation (and substitution), the event registration and the link query. The application fills them
// before the call, the providers' message builders read them; each can fill itself from one INI section.
// Reading takes INI text only (a file only through the call that names one), values in the program's
// Brazilian forms whatever the machine's locale; a value that is no number or date, or an event code that is
// none, is refused naming section and key, and the record keeps what it had.

#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_conversao.h"

#include <QDateTime>
#include <QString>

namespace talvex::nfse {

class TInfConsultaNFSe {
public:
    bool LerFromIni(const QString& AIniStr);
    bool LerFromArquivoIni(const QString& ACaminho);

    RUVeNFSeXConversao::TtpConsulta tpConsulta = RUVeNFSeXConversao::TtpConsulta::tcPorNumero;
    RUVeNFSeXConversao::TtpPeriodo tpPeriodo = RUVeNFSeXConversao::TtpPeriodo::tpEmissao;
    RUVeNFSeXConversao::TtpRetorno tpRetorno = RUVeNFSeXConversao::TtpRetorno::trXml;
    QString NumeroIniNFSe, NumeroFinNFSe, SerieNFSe, NumeroLote;
    QDateTime DataInicial, DataFinal;
    QString CNPJPrestador, IMPrestador, CNPJTomador, IMTomador, CNPJInter, IMInter, RazaoInter, CadEconomico,
        CodServ, CodVerificacao, ChaveNFSe;
    int Pagina = 1;
    QString NumeroRps;
    QDateTime DataRecibo;
};

class TInfCancelamento {
public:
    bool LerFromIni(const QString& AIniStr);
    bool LerFromArquivoIni(const QString& ACaminho);

    QString NumeroNFSe, SerieNFSe, ChaveNFSe;
    QDateTime DataEmissaoNFSe;
    QString CodCancelamento, MotCancelamento, NumeroLote;
    int NumeroRps = 0;
    QString SerieRps;
    double ValorNFSe = 0;
    QString CodVerificacao, email, NumeroNFSeSubst, SerieNFSeSubst, CodServ;
    int CodMunicipio = 0;
    QString CNPJCPFTomador;
};

class TpedRegEvento {
public:
    QString ID;
    int tpAmb = 0;
    QString verAplic;
    QDateTime dhEvento;
    QString chNFSe;
    int nPedRegEvento = 0;
    RUVeNFSeXConversao::TtpEvento tpEvento = RUVeNFSeXConversao::TtpEvento::teCancelamento;
    int cMotivo = 0;
    QString xMotivo, chSubstituta;
};

class TInfEvento {
public:
    // The keys fill the event request (pedRegEvento), not the record's own fields.
    bool LerFromIni(const QString& AIniStr);
    bool LerFromArquivoIni(const QString& ACaminho);

    const QString& ID() const { return FID; }
    QString verAplic;
    int ambGer = 0, nSeqEvento = 0;
    QDateTime dhProc;
    QString nDFe;
    TpedRegEvento pedRegEvento;

private:
    QString FID;
};

class TInfConsultaLinkNFSe {
public:
    bool LerFromIni(const QString& AIniStr);
    bool LerFromArquivoIni(const QString& ACaminho);

    QDateTime Competencia, DtEmissao;
    QString NumeroNFSe, SerieNFSe;
    int NumeroRps = 0;
    QString SerieRps, TipoRps;
    int Pagina = 0;
    QString CnpjCpfToma;
};

} // namespace talvex::nfse
