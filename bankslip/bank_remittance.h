#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_boleto_types.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <type_traits>
#include <vector>

class TRUVeSacadoAvalista;
class TRUVeTitulo;

namespace talvex::bankslip {
class RemittanceFile;

// A bank's CNAB 240 remittance as its changes to the standard records, which the bank class writes: both
// headers (the generic ones when not given), segments P and Q (and R, when given) of each title, and the
// trailers (the generic ones when not given).
struct TabelasRemessa240 {
    const CnabRecordLayout* headerArquivo = nullptr;
    const CnabRecordLayout* headerLote = nullptr;
    const CnabRecordLayout* segmentoP = nullptr;
    const CnabRecordLayout* segmentoQ = nullptr;
    const CnabRecordLayout* segmentoR = nullptr;
    const CnabRecordLayout* trailerLote = nullptr;
    const CnabRecordLayout* trailerArquivo = nullptr;
    // The bank's change to the text of each title's segments (its letters in upper case...), and to that of
    // both headers, if any.
    QString (*ajuste)(const QString&) = nullptr;
    QString (*ajusteHeaders)(const QString&) = nullptr;
    // Each title's first segment numbered by the title's place in the list, as if every title wrote this
    // many (a segment R left out or not); 0: the segments numbered in the batch as they are written.
    int segmentosPorTitulo = 0;
    // Every segment of a title numbered with the title's place in the batch (1 for the first).
    bool numeroDoTitulo = false;
    // A file without a batch: the file's header and trailer of the tables only, the trailer counting
    // every record written (the batch's header and trailer are made for the hooks, not written).
    bool semLote = false;
};

// A kind of document and the code the bank writes for it.
struct EspecieDocumento {
    const char* especie;
    const char* codigo;
};

// A bank's document kind codes: its own rows, then those of a list it shares (its rows change or add to
// it). A kind is looked up as written, or trimmed (`apara`) and in capitals (`maiusculas`); one neither
// lists writes `fora`, or without it the kind as written (as looked up, with `foraComoChave`), cut to
// `corte` characters when that is not 0.
struct TabelaEspecies {
    std::vector<EspecieDocumento> linhas;
    std::span<const EspecieDocumento> comuns = {};
    const char* fora = nullptr;
    bool apara = false;
    bool maiusculas = false;
    bool foraComoChave = false;
    int corte = 0;
    // With a text here, a kind neither lists is refused with it, unless it is one of the shared list's
    // codes, which goes as written (as looked up, with `foraComoChave`).
    const char* recusa = nullptr;
};
QString codigoEspecie(const TabelaEspecies& tabela, const QString& especie);
// The FEBRABAN kinds of the CNAB 240 segment P (CH 01 to CPR 25), and the kinds most CNAB 400 details
// code alike (DM 01, NP 02, NS 03, CS 04, REC 05, LC 10, ND 11, DS 12, BDP 32, OU 99).
const std::vector<EspecieDocumento>& especiesPadrao240();
const std::vector<EspecieDocumento>& especiesPadrao400();

// A value of one of the title's or the account's code lists and the code a bank writes for it.
template <class Valor> struct CodigoDoValor {
    Valor valor;
    const char* codigo;
};
// The code of the value in the rows; `fora` for a value they lack.
template <class Valor>
QString codigoDoValor(std::initializer_list<CodigoDoValor<std::type_identity_t<Valor>>> linhas, Valor valor,
                      const char* fora) {
    for (const CodigoDoValor<Valor>& l : linhas)
        if (l.valor == valor)
            return QString::fromLatin1(l.codigo);
    return QString::fromLatin1(fora);
}

// The codes a bank writes for a person's kind: an individual, a company, another kind, none.
struct CodigosPessoa {
    const char* fisica;
    const char* juridica;
    const char* outras;
    const char* nenhuma;
};
QString codigoPessoa(const CodigosPessoa& codigos, TRUVePessoa pessoa);
// The guarantor's kind, or `semAvalista` for a title without one (no document): the kind's default is an
// individual, and a record must not name a guarantor who is not there.
QString codigoAvalista(const CodigosPessoa& codigos, const TRUVeSacadoAvalista& avalista,
                       const char* semAvalista = "0");
// The kinds as most CNAB 240 segments write them: 1, 2, and 9 for any other.
inline constexpr CodigosPessoa pessoasUmDoisNove{"1", "2", "9", "9"};

// The payment a title accepts as the layouts with a PIX or limits field code it: 1 any value, 2 between
// the minimum and the maximum, 3 no other value than its own, 4 at least the minimum.
QString codigoTipoPagamento(TTipo_Pagamento ATipo);

// A bank's CNAB 400 remittance as its changes to the standard records, which the bank class writes: the
// header and trailer (the generic ones when not given) and each title's detail (none: the bank writes its
// own).
struct TabelasRemessa400 {
    const CnabRecordLayout* header = nullptr;
    const CnabRecordLayout* detalhe = nullptr;
    const CnabRecordLayout* trailer = nullptr;
    // The header dated by the file's date when given, not by today.
    bool dataDoArquivo = false;
    // The bank's change to the text of every record written (its letters in upper case...), if any.
    QString (*ajuste)(const QString&) = nullptr;
};

// The discount date of a CNAB 400 detail (ddMMyy): zeros for a title without a discount, "777777" for a
// discount without a date of this century.
QString dataDesconto400(const TRUVeTitulo& ATitulo);
// A date as the CNAB 400 details take it: none before 2000.
QDate dataDesde2000(const QDate& AData);

// A number of a file (an agency, an account) without its zeros on the left, as textToInteger reads it; a
// text that is not a number as it is.
QString semZerosAEsquerda(const QString& texto);

// How a bank completes a remittance: the CNAB 240 and 400 records the standard path writes from the bank's
// tables with the bank's hooks over them, or the bank's own records, and the file's name.
class BankRemittance {
public:
    virtual ~BankRemittance() = default;
    using Tabelas400 = talvex::bankslip::TabelasRemessa400;
    using Tabelas240 = talvex::bankslip::TabelasRemessa240;
    using Registro240 = talvex::bankslip::CnabRecordWriter;
    virtual void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) = 0;
    // File header and batch header, joined by CR LF.
    virtual QString GerarRegistroHeader240(int NumeroRemessa) = 0;
    virtual void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                           talvex::bankslip::RemittanceFile& aRemessa) = 0;
    // The title's segments joined by CR LF.
    virtual QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) = 0;
    virtual void GerarRegistroTrailler400(talvex::bankslip::RemittanceFile& ARemessa) = 0;
    // Batch trailer and file trailer; the batch counts the detail records actually written.
    virtual QString GerarRegistroTrailler240(const QStringList& ARemessa) = 0;
    // The same records straight into the file's bytes. A bank that builds them as text is asked for the
    // text, which is appended; the trailer then gets the file's entries (header, then one per title) as
    // text, each title's records at `AInicioTitulos` (where each title's first record is in the file).
    virtual void GerarRegistroHeader240(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) = 0;
    virtual void GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo,
                                           talvex::bankslip::RemittanceFile& ARemessa) = 0;
    virtual void GerarRegistroTrailler240(talvex::bankslip::RemittanceFile& ARemessa,
                                          const std::vector<int>& AInicioTitulos) = 0;
    // The full name of the remittance file; a generated name never replaces an existing file.
    virtual QString CalcularNomeArquivoRemessa() = 0;

protected:
    virtual QString FormatarValorMoraJuros(int Width, TRUVeTitulo* ATitulo) = 0;
    virtual void DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) = 0;
    virtual QString MontaInstrucoesCNAB400(TRUVeTitulo* ATitulo, int nRegistro) = 0;
    // The title's kind of document in the layout's table: the bank's, when it gives one, or the standard
    // one (the 240 kinds in capitals, "99" for another; the 400 ones in capitals, another as written).
    virtual QString DefineEspecieDoc(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineTipoInscricaoAvalista(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineCarteiraEnvio(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineCaracteristicaTitulo(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineCodigoNegativacao(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineTipoDiasProtesto(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineAceite(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineCodigoMoraJuros(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineDataMoraJuros(TRUVeTitulo* ATitulo, const QString& AFormat) = 0;
    virtual QString DefineCodigoDesconto(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineDataDesconto(TRUVeTitulo* ATitulo, const QString& AFormat) = 0;
    virtual QString DefineCodigoMulta(TRUVeTitulo* ATitulo) = 0;
    virtual QString DefineDataMulta(TRUVeTitulo* ATitulo, const QString& AFormat) = 0;
    virtual QString DefineTipoInscricaoCedente() = 0;
    virtual QString DefineResponsavelEmissao() = 0;
    virtual QString DefineConvenio(int Width) = 0;
    virtual QString DefineAgenciaDigito() = 0;
    virtual QString DefineContaDigito() = 0;
    virtual QString DefineDigitoAgenciaConta() = 0;
    virtual QString DefineReservadoHeader240() = 0;
    virtual QString DefineCodigoCedenteHeader240() = 0;
    virtual QString DefineTipoDocumento() = 0;
    virtual const Tabelas400* LayoutsRemessa400() const = 0;
    virtual void CompletarHeader400(talvex::bankslip::CnabRecordWriter&) = 0;
    virtual void CompletarDetalhe400(TRUVeTitulo*, talvex::bankslip::CnabRecordWriter&) = 0;
    // The title's records after its detail (messages, invoices...), numbered in the file from ASequencial on.
    virtual void RegistrosSeguintes400(TRUVeTitulo*, int /*ASequencial*/,
                                       std::vector<talvex::bankslip::CnabRecordWriter>& /*ARegistros*/) = 0;
    virtual void CompletarTrailer400(talvex::bankslip::CnabRecordWriter&) = 0;
    // What the title's detail carries after the table's last position (the invoice key a bank adds there),
    // through the bank's change to the record's text with it; none by default.
    virtual QString ApendiceDetalhe400(TRUVeTitulo*) = 0;
    // The table of a title's detail: the tables' own, unless the bank's detail follows the title (its wallet,
    // its invoices...).
    virtual const talvex::bankslip::CnabRecordLayout& DetalheRemessa400(TRUVeTitulo*,
                                                                        const Tabelas400& ATabelas) = 0;
    virtual const Tabelas240* LayoutsRemessa240() const = 0;
    virtual void CompletarHeaders240(Registro240&, Registro240&) = 0;
    // Segment R is null when the bank's tables have none or the title writes none.
    virtual void CompletarSegmentos240(TRUVeTitulo*, Registro240&, Registro240&, Registro240*) = 0;
    // Whether the title writes the segment R of the bank's tables, as the bank's constructor says: every
    // title, one with a fine, or one with a second or third discount or a fine.
    virtual bool ComSegmentoR240(TRUVeTitulo* ATitulo) = 0;
    virtual void CompletarTrailers240(Registro240&, Registro240&) = 0;
    // The title's segments after P, Q and R (S, Y...), numbered in the batch from ASequencial on.
    virtual void SegmentosSeguintes240(TRUVeTitulo*, const QString& /*AMovimento*/, int /*ASequencial*/,
                                       std::vector<Registro240>& /*ASegmentos*/) = 0;
    // Whether the title writes its segment P alone for the movement (an instruction on a title already
    // registered): no Q, R nor following segments; the segments hook still completes P (with a Q not written
    // and no R).
    virtual bool SoSegmentoP240(TRUVeTitulo*, const QString& /*AMovimento*/) = 0;
    // The movement code of the title's segments: the code of its occurrence in the bank's 240 movement
    // table when it gives one, its remittance code otherwise.
    virtual QString DefineMovimento240(TRUVeTitulo* ATitulo) = 0;
    // The title's number and digit as segment P carries them.
    virtual QString DefineNossoNumero240(TRUVeTitulo* ATitulo) = 0;
    // The payer's kind in one digit for segment Q: 2 for a company, 1 otherwise.
    virtual QString DefineTipoInscricaoSacado240(TRUVeTitulo* ATitulo) = 0;
    // The payer's street, number and complement in one text.
    virtual QString DefineEnderecoSacado240(TRUVeTitulo* ATitulo) = 0;
};

} // namespace talvex::bankslip
