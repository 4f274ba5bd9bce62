#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_boleto_types.h"

#include <QString>
#include <QStringList>
#include <optional>

class TRUVeTitulo;

namespace talvex::bankslip {

// The assignor as a return names it, in this order: its kind (a natural person or not), name and tax id,
// its branch and account with their digits, its code and its agreement. A part not given keeps the
// assignor's.
struct CedenteDoRetorno {
    std::optional<bool> pessoaFisica = {};
    std::optional<QString> nome = {}, inscricao = {}, agencia = {}, agenciaDigito = {}, conta = {},
                           contaDigito = {}, codigo = {}, convenio = {};
};
// How the tax id of a return is taken: read as the kind the file gives (taken before it) or, with
// `tipoDepois`, as the assignor's kind before the file's; one the validator refuses refuses the file, or
// with `tolerante` is left as it was.
struct TomadaInscricao {
    bool tipoDepois = false;
    bool tolerante = false;
};

// How a bank reads its returns: the CNAB 240 and 400 readers run in steps (headers, segments, details),
// each line through the bank's tables; a bank changes the steps that differ, or the positions the generic
// readers take its fields from.
class BankReturnReading {
public:
    virtual ~BankReturnReading() = default;
    // Refill the component's titles from the lines of a return file; line 0 is the header, the last the
    // trailer.
    virtual void LerRetorno400(const QStringList& ARetorno) = 0;
    virtual void LerRetorno240(const QStringList& ARetorno) = 0;
    // What a bank sets for the reading of a return file of the layout (the nosso número's size, the name and
    // number the file carries), before the component runs the reader, and puts back after it, read or
    // refused; the component then gives back the size, number and name the bank had before.
    virtual void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) = 0;
    virtual void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) = 0;
    virtual bool ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                     const QString& ACNPJCPF = QString(), bool AValidaCodCedente = false) = 0;
    // Whether a return file's bank code other than the bank's own number names this bank too (Santander's
    // 353 in a CNAB 400 header).
    virtual bool acceptsReturnBankCode(const QString&) const = 0;

protected:
    virtual QString DefineNossoNumeroRetorno(const QString& ALinha) = 0;
    virtual int DefineTamanhoContaRetorno() = 0;
    virtual int DefineTamanhoAgenciaRetorno() = 0;
    virtual int DefinePosicaoNossoNumeroRetorno() = 0;
    virtual int DefineTamanhoNossoNumeroRetorno() = 0;
    virtual int DefinePosicaoCarteiraRetorno() = 0;
    virtual QString DefineDataOcorrenciaRetorno(const QString& ALinha) = 0;
    virtual QString DefineSeuNumeroRetorno(const QString& ALinha) = 0;
    virtual QString DefinerCnpjCPFRetorno240(const QString& ALinha) = 0;
    virtual QString DefineNumeroDocumentoRetorno(const QString& ALinha) = 0;
    virtual int DefinePosicaoAgenciaRetorno() = 0;
    virtual int DefinePosicaoAgenciaDigitoRetorno() = 0;
    virtual int DefinePosicaoContaRetorno() = 0;
    virtual int DefinePosicaoContaDigitoRetorno() = 0;
    virtual void DefineRejeicaoComplementoRetorno(const QString& ALinha, TRUVeTitulo* ATitulo) = 0;
    virtual void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TRUVeTitulo* ATitulo) = 0;
    virtual void LerRetorno400Transacao4(TRUVeTitulo* ATitulo, const QString& ALinha) = 0;
    // A detail segment of the generic CNAB 240 reader other than T and U, after a T (W, Y...), at line
    // ANumeroLinha: skipped here.
    virtual void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                            int ANumeroLinha) = 0;
    // The steps of the CNAB 240 reader, each line read through its table as the file goes: the file header
    // (the bank check, the file's number and date, the account check and the assignor read
    // from it), each segment T into a new title, each U into the title before it. A bank changes the steps
    // that differ; a line that cannot be read refuses the file, which the component then puts back whole.
    virtual void LerHeaderRetorno240(const QStringList& ARetorno) = 0;
    virtual void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo,
                                        const talvex::bankslip::CnabRecordReader& AT) = 0;
    virtual void LerSegmentoURetorno240(TRUVeTitulo* ATitulo,
                                        const talvex::bankslip::CnabRecordReader& AU) = 0;
    // The steps of a bank's own CNAB 400 reader (one whose constructor names its detail table): the
    // header (the bank and account checks, the file's number and dates, the assignor, from the header and
    // the first detail as the bank writes them) and each detail (record type 1) into a new title.
    virtual void LerHeaderRetorno400(const QStringList& ARetorno) = 0;
    virtual void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                                      const talvex::bankslip::CnabRecordReader& ADetalhe) = 0;
    // A record of that reader after a title that is no title (the PIX record a bank writes after it, at
    // line ANumeroLinha): skipped here.
    virtual void LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha,
                                            int ANumeroLinha) = 0;
    // The segment T the generic CNAB 240 reader reads: the standard one, or the bank's changes to it.
    virtual const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const = 0;
    virtual const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoU() const = 0;
    // A return layout the bank does not send, refused with the text set for it; a bank with an exception
    // of its own for what it does not do throws that.
    [[noreturn]] virtual void RecusarLayoutRetorno(const QString& AMotivo) const = 0;
};

} // namespace talvex::bankslip
