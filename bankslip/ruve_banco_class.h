#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_calc_digito.h"
#include "bankslip/ruve_tipo_ocorrencia.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

class TRUVeBanco;
class TRUVeBoleto;
class TRUVeCedente;
class TRUVeSacadoAvalista;
class TRUVeTitulo;
namespace talvex::bankslip {
class RemittanceFile;

// A return occurrence: its code, the type it reads as and the bank's text (none for a code without one).
struct OcorrenciaRetorno {
    int codigo;
    TRUVeTipoOcorrencia tipo;
    const char* descricao = nullptr;
};

// The occurrence code of a return as read: blanks around dropped, none "00", a longer one cut to two.
QString codigoOcorrenciaLido(QStringView texto);

// A remittance occurrence and the code the detail writes for it.
struct OcorrenciaRemessa {
    TRUVeTipoOcorrencia tipo;
    int codigo;
};

// A bank's return occurrences with what the look-ups answer outside them: the type of a code the table
// lacks, and the code and text of a type it lacks.
struct TabelaOcorrenciasRetorno {
    std::vector<OcorrenciaRetorno> linhas;
    TRUVeTipoOcorrencia tipoFora = TRUVeTipoOcorrencia::toRetornoOutrasOcorrencias;
    const char* codigoFora = "";
    const char* descricaoFora = "";
    // Whether the code and text of a type come only from rows with a text: a row without one reads a code
    // but gives none back.
    bool tipoSoComDescricao = false;
    // Codes the bank reads as a type it does not give them back for, looked up before the rows.
    std::vector<OcorrenciaRetorno> lidos = {};
    // Types the bank gives a code (and text) back for that its reader does not read so, looked up after the
    // rows: its own, then a list it shares with other banks.
    std::vector<OcorrenciaRetorno> devolvidos = {};
    std::span<const OcorrenciaRetorno> comuns = {};
    // Whether the text of a code read is that of its first row with one, in the order above.
    bool descricaoDoCodigo = false;
    // Whether the text of a type is that of the first row with a text of the code it gives back (among the
    // rows read both ways and given back), which may be another type's, `descricaoFora` for a code without
    // one; none for a type without a code.
    bool textoPeloCodigo = false;
    // Whether a code of zero or less reads as no occurrence at all, before the rows.
    bool nenhumAteZero = false;
};

// A remittance occurrence and its codes in the CNAB 240 and the CNAB 400 layout.
struct OcorrenciaRemessaLayouts {
    TRUVeTipoOcorrencia tipo;
    const char* c240;
    const char* c400;
};

// The four occurrences the plainer CNAB 400 returns read both ways: entry confirmed (02) and refused (03),
// settled (06) and simply written off (07).
const std::vector<OcorrenciaRetorno>& ocorrenciasBasicas();
// The CNAB 240 return occurrences as FEBRABAN's table names them, 02 to 50, each with its text.
const std::vector<OcorrenciaRetorno>& ocorrencias240();

// A bank's remittance occurrences; a code the table lacks reads as registration, a type it lacks writes "01".
// A bank whose records write their own codes reads them only: every type then gives "01".
// The bank's own rows come before the list it shares with most banks.
struct TabelaOcorrenciasRemessa {
    std::vector<OcorrenciaRemessa> linhas;
    bool escreveCodigos = true;
    std::span<const OcorrenciaRemessa> comuns = {};
};

// A motive of a return and the bank's text for it; a row without one drops the code from a shared list.
struct MotivoRejeicao {
    int codigo;
    const char* descricao;
};

// A motive the bank codes in letters ("P1") and its text; a code read matches it trimmed, in capitals.
struct MotivoTexto {
    const char* codigo;
    const char* descricao;
};

// A run of motive codes, both ends included.
struct FaixaMotivos {
    int de;
    int ate;
};

// The motives the occurrence types of a group read: its own rows, then those of a list it shares with other
// banks or groups (its own rows change or add to it). A code neither lists but inside one of the runs of
// `faixas` reads `naFaixa`; any other, `semMotivo` when it is not the table's ("" for none). `letras` are
// the group's codes in letters, read by the look-up of a code as read.
struct GrupoMotivos {
    std::vector<TRUVeTipoOcorrencia> tipos;
    std::vector<MotivoRejeicao> motivos;
    const char* semMotivo = nullptr;
    std::span<const MotivoRejeicao> comuns = {};
    std::vector<FaixaMotivos> faixas = {};
    const char* naFaixa = nullptr;
    std::vector<MotivoTexto> letras = {};
};

// A bank's motive texts in one layout. The first group listing an occurrence type (a group without types
// lists them all) reads its motives. `semMotivo` is the text of a code its group does not list and
// `semGrupo` that of a code of a type no group lists, "%1" standing for the code (null: none). `formato`
// builds the text of a row found, "%1" the code and "%2" the row's text (null: the row's text as it is). A
// code stands in these texts fitted to `largura` digits (0: as it is; a longer one cut to them unless
// `cortaCodigo` is off), or as read with `comoLido`. `porNumero` and `porTexto` say which of the two
// look-ups answer: by number, and by a code as read, which reads a number as the number does and keeps any
// other code as read (trimmed with `aparaTexto`) in the text of a code not listed. With `numeroComoTexto`
// the look-up by number reads the code fitted to `largura` digits as the look-up of a code as read does.
struct TabelaMotivos {
    std::vector<GrupoMotivos> grupos;
    const char* semMotivo = nullptr;
    const char* semGrupo = nullptr;
    const char* formato = nullptr;
    int largura = 2;
    bool porNumero = true;
    bool porTexto = false;
    bool aparaTexto = false;
    bool cortaCodigo = true;
    bool comoLido = false;
    bool numeroComoTexto = false;
};
// The text of a motive code as read under an occurrence type by the table, as the bank class reads it.
QString motivoDoCodigo(const TabelaMotivos& tabela, TRUVeTipoOcorrencia tipo, const QString& codigo);
// The motive code at `indice` (from 0) of a return's motives field, two characters each, as read; a blank
// code, or one past the field's end, reads "00".
QString motivoOuZeros(QStringView motivos, int indice);
// The motive code at `indice` (from 0) of a return's motives field as it stands, blanks included.
QString motivoLido(QStringView motivos, int indice);
// The motive lists many banks share as the CNAB manuals number them, each text after its code ("01-...").
namespace motivosPadrao {
// The refusals of a CNAB 240 entry or instruction, without their codes.
const std::vector<MotivoRejeicao>& rejeicoes240();
// The tariffs and costs debited, 01 to 20.
const std::vector<MotivoRejeicao>& tarifas();
// The motives of a write-off (00 to 90; 15 "Título Excluído").
const std::vector<MotivoRejeicao>& baixas();
// The ways an entry was confirmed.
const std::vector<MotivoRejeicao>& entradas();
// The kinds of a CNAB 400 settlement.
const std::vector<MotivoRejeicao>& liquidacoes400();
// The ways a CNAB 240 title was settled or written off (01 to 37), without their codes.
const std::vector<MotivoRejeicao>& liquidacoes240();
// The tariffs and costs debited, 01 to 20, without their codes.
const std::vector<MotivoRejeicao>& tarifas240();
} // namespace motivosPadrao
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

// The remittance codes nearly every bank shares: write-off (02), abatement granted (04) and cancelled (05),
// due date changed (06) and protest (09).
const std::vector<OcorrenciaRemessa>& remessaPadrao();
// The codes Itaú's CNAB 400 layout adds to those (07 to 47), which the banks on its layout read back too.
const std::vector<OcorrenciaRemessa>& remessaItau();
// The code of a remittance type in the table (its own rows, then the shared list), "01" (registration) for
// a type it lacks: what the bank's records write, also where its look-ups give every type "01".
QString codigoRemessa(const TabelaOcorrenciasRemessa& tabela, TRUVeTipoOcorrencia tipo);
// The code of a remittance type in the layout's column of the rows; "01" for a type they lack.
QString codigoRemessa(std::span<const OcorrenciaRemessaLayouts> linhas, TRUVeTipoOcorrencia tipo,
                      TRUVeLayoutRemessa layout);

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
} // namespace talvex::bankslip

// The generic FEBRABAN layout every bank class derives from: barcode, typeable line, due factor, check digits
// and code tables. A bank class sets its identity in its constructor and overrides only what its bank does
// differently.
class TRUVeBancoClass {
public:
    explicit TRUVeBancoClass(TRUVeBanco* AOwner);
    virtual ~TRUVeBancoClass() = default;
    TRUVeBancoClass(const TRUVeBancoClass&) = delete;
    TRUVeBancoClass& operator=(const TRUVeBancoClass&) = delete;

    // The class the selector created, as the bank table names it: the name of the object's own class.
    QString ClassName() const;

    int Digito() const { return fpDigito; }
    const QString& Nome() const { return fpNome; }
    void SetNome(const QString& value) { fpNome = value; }
    int Numero() const { return fpNumero; }
    TRUVeCalcDigito& Modulo() { return fpModulo; }
    int TamanhoAgencia() const { return fpTamanhoAgencia; }
    int TamanhoCarteira() const { return fpTamanhoCarteira; }
    int TamanhoConta() const { return fpTamanhoConta; }
    TRUVeBanco* RUVeBanco() const { return fpAOwner; }
    int TamanhoMaximoNossoNum() const { return fpTamanhoMaximoNossoNum; }
    void SetTamanhoMaximoNossoNum(int value) { fpTamanhoMaximoNossoNum = value; }
    int TamanhoNumeroDocumento() const { return fpTamanhoNumeroDocumento; }
    QStringList& OrientacoesBanco() { return fpOrientacoesBanco; }
    const QString& CodigosMoraAceitos() const { return fpCodigosMoraAceitos; }
    const QString& CodigosGeracaoAceitos() const { return fpCodigosGeracaoAceitos; }
    int NumeroCorrespondente() const { return fpNumeroCorrespondente; }
    void SetNumeroCorrespondente(int value) { fpNumeroCorrespondente = value; }
    int LayoutVersaoArquivo() const { return fpLayoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int value) { fpLayoutVersaoArquivo = value; }
    int LayoutVersaoLote() const { return fpLayoutVersaoLote; }
    void SetLayoutVersaoLote(int value) { fpLayoutVersaoLote = value; }
    int CasasDecimaisMoraJuros() const { return fpCasasDecimaisMoraJuros; }
    void SetCasasDecimaisMoraJuros(int value) { fpCasasDecimaisMoraJuros = value; }
    int ModuloMultiplicadorInicial() const { return fpModuloMultiplicadorInicial; }
    int ModuloMultiplicadorFinal() const { return fpModuloMultiplicadorFinal; }
    int ModuloMultiplicadorAtual() const { return fpModuloMultiplicadorAtual; }
    const QString& CodParametroMovimento() const { return fpCodParametroMovimento; }
    const QString& DensidadeGravacao() const { return fpDensidadeGravacao; }
    void SetDensidadeGravacao(const QString& value) { fpDensidadeGravacao = value; }
    int QtdRegsLote = 0;
    int QtdRegsCobranca = 0;
    Currency VlrRegsCobranca;

    QString LocalPagamento() { return GetLocalPagamento(); }

    // The public operations, in slot order from 56.
    virtual QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo);
    virtual int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                             const QString& Convenio = QString());
    virtual QString TipoDescontoToString(TRUVeTipoDesconto AValue);
    virtual QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia);
    virtual TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia);
    virtual QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia);
    virtual QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo);
    // The bank's own text of a code read from a return, for tables where several codes share one type;
    // empty when the bank has none (the type's text then shows only for the type's own code).
    virtual QString CodOcorrenciaToDescricao(int CodOcorrencia);
    virtual QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                 const QString& CodMotivo);
    virtual QString
    CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia);
    virtual QString CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia);
    virtual TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia);
    virtual QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia);
    // 44 digits; a face value above 99.999.999,99 or below zero is refused, it does not fit the value field,
    // and so is a bank without a 25-digit free field: no slip carries a shorter code.
    virtual QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo);
    virtual QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo);
    // 47 digits in five fields, 54 characters; RUVeTitulo may be null. A barcode whose check digit is wrong
    // is refused with both digits named.
    virtual QString MontarLinhaDigitavel(const QString& CodigoBarras, TRUVeTitulo* RUVeTitulo);
    // The barcode a typeable line stands for (dots and blanks optional); a line whose field digits or general
    // digit do not agree is refused, naming the field.
    QString MontarCodigoBarrasDaLinhaDigitavel(const QString& LinhaDigitavel);
    // The barcode itself when it has 44 digits and its modulo-11 digit agrees; a refusal otherwise.
    QString ConferirCodigoBarras(const QString& CodigoBarras);
    virtual QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo);
    virtual QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo);
    virtual void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa);
    // File header and batch header, joined by CR LF.
    virtual QString GerarRegistroHeader240(int NumeroRemessa);
    virtual void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                           talvex::bankslip::RemittanceFile& aRemessa);
    // The title's segments joined by CR LF.
    virtual QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo);
    virtual void GerarRegistroTrailler400(talvex::bankslip::RemittanceFile& ARemessa);
    // Batch trailer and file trailer; the batch counts the detail records actually written.
    virtual QString GerarRegistroTrailler240(const QStringList& ARemessa);
    // The same records straight into the file's bytes. A bank that builds them as text is asked for the
    // text, which is appended; the trailer then gets the file's entries (header, then one per title) as
    // text, each title's records at `AInicioTitulos` (where each title's first record is in the file).
    virtual void GerarRegistroHeader240(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa);
    virtual void GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo,
                                           talvex::bankslip::RemittanceFile& ARemessa);
    virtual void GerarRegistroTrailler240(talvex::bankslip::RemittanceFile& ARemessa,
                                          const std::vector<int>& AInicioTitulos);
    virtual double CalcularPadraoJuros(TRUVeTitulo* ATitulo);
    virtual double CalcularPadraoMulta(TRUVeTitulo* ATitulo);
    // The full name of the remittance file; a generated name never replaces an existing file.
    virtual QString CalcularNomeArquivoRemessa();
    // The name of a remittance file a bank numbers within the day, inside the remittance folder: the
    // component's name when it has one, else ABase with the first counter from ADe to AAte (-1: the largest
    // of ADigitos digits), in ADigitos digits (0: as many as it has), and AExtensao whose file the folder
    // lacks; with
    // ASemContadorPrimeiro ABase and AExtensao alone before them. Past AAte the file is refused.
    QString NomeArquivoRemessaDoDia(const QString& ABase, const QString& AExtensao, int ADe, int ADigitos,
                                    int AAte = -1, bool ASemContadorPrimeiro = false) const;

    // Refill the component's titles from the lines of a return file; line 0 is the header, the last the
    // trailer.
    virtual void LerRetorno400(const QStringList& ARetorno);
    virtual void LerRetorno240(const QStringList& ARetorno);
    // What a bank sets for the reading of a return file of the layout (the nosso número's size, the name and
    // number the file carries), before the component runs the reader, and puts back after it, read or
    // refused; the component then gives back the size, number and name the bank had before.
    virtual void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout);
    virtual void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout);
    virtual bool ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                     const QString& ACNPJCPF = QString(), bool AValidaCodCedente = false);

    // The amounts of a return record into the title, in the order given, each by its field's standard
    // name in the bank's table: despesaCobranca or tarifa (the fee), outrasDespesas, iof, abatimento,
    // desconto, valorRecebido, juros (the interest, as read through its decimals) and outrosCreditos.
    static void LerQuantiasRetorno(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ARegistro,
                                   std::initializer_list<const char*> ACampos);

    // Back to an empty batch: every remittance starts from zero, also after a failed one.
    void ResetContadoresLote();

    // Whether a remittance record of this length fits the layout: the layout's, or in a CNAB 400 file the
    // other length the bank's records may have.
    bool acceptsRemittanceRecordLength(int layoutLength, int length) const {
        return length == layoutLength ||
               (layoutLength == 400 && fpOutroTamanhoRegistro400 > 0 && length == fpOutroTamanhoRegistro400);
    }
    // That other length (Bradesco's 444-character detail with an NF-e key, a 39-character header...); 0:
    // none.
    int fpOutroTamanhoRegistro400 = 0;
    // Whether a return file's bank code other than the bank's own number names this bank too (Santander's
    // 353 in a CNAB 400 header).
    virtual bool acceptsReturnBankCode(const QString&) const { return false; }
    // The record types (position 1) the bank writes between the header and the trailer of a CNAB 400
    // return; any other refuses the file.
    const QString& TiposRegistroRetorno400() const { return fpTiposRegistroRetorno400; }
    // The segment letters (position 14) of the details of a CNAB 240 return the bank's reader takes; any
    // other refuses the file, since its title or its payment would be lost or given to the next title.
    const QString& SegmentosRetorno240() const { return fpSegmentosRetorno240; }
    // Whether the bank writes a title's further segments (W, Y) right after its T, without a U between; the
    // standard's order puts them after the U.
    bool OutrosSegmentosSemU240() const { return fpOutrosSegmentosSemU240; }
    // The record types of the titles among them.
    const QString& TiposTituloRetorno400() const { return fpTiposTituloRetorno400; }
    // The record of a CNAB 240 return line by its record type (position 8) and segment (position 14), as
    // the bank writes it; null for a segment without a table here.
    const talvex::bankslip::CnabRecordLayout* LayoutRetorno240(QChar ATipo, QChar ASegmento) const;
    // The record a title's line of a CNAB 400 return of the bank is read with: its own, or the standard's.
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoDetalhe400() const;

    // How the slip prints the nosso número, when the bank prints it in one of the usual forms: as it is, with
    // its check digit after a hyphen, or with the wallet and a slash before that.
    enum class CampoNossoNumero { Numero, NumeroDigito, CarteiraNumeroDigito };
    CampoNossoNumero fpCampoNossoNumero = CampoNossoNumero::Numero;
    // How the slip prints the assignor's code, when the bank prints it in one of the usual forms: the branch,
    // its digit after a hyphen, a slash and the account with its digit after a hyphen; the branch and the
    // assignor's code after a slash, with the branch's digit straight after the branch or after a hyphen; the
    // branch and the account after a slash.
    enum class CampoCodigoCedente {
        AgenciaContaComDigitos,
        AgenciaCodigo,
        AgenciaDigitoCodigo,
        AgenciaHifenDigitoCodigo,
        AgenciaConta
    };
    CampoCodigoCedente fpCampoCodigoCedente = CampoCodigoCedente::AgenciaContaComDigitos;

protected:
    // The bank's occurrence tables, read by the look-ups of codes, types and texts above; none keeps the
    // generic answers.
    virtual const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno();
    // The table of a bank that keeps one table whatever the layout, as its constructor sets it.
    const talvex::bankslip::TabelaOcorrenciasRetorno* fpOcorrenciasRetorno = nullptr;
    virtual const talvex::bankslip::TabelaOcorrenciasRemessa* OcorrenciasRemessa() {
        return fpOcorrenciasRemessa;
    }
    // The remittance table of a bank that keeps one table whatever the layout.
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpOcorrenciasRemessa = nullptr;
    // The codes TipoOcorrenciaToCodRemessa gives where they are not those of the bank's remittance table
    // (which the look-up of a code still reads): one table for both layouts, or rows coding each apart.
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpCodigosRemessa = nullptr;
    std::span<const talvex::bankslip::OcorrenciaRemessaLayouts> fpCodigosRemessaLayouts;
    // The bank's motive texts in the component's layout, read by both CodMotivoRejeicaoToDescricao; none
    // describes no motive.
    virtual const talvex::bankslip::TabelaMotivos* MotivosRejeicao();
    // The motives of a bank that keeps one table whatever the layout, as its constructor sets it.
    const talvex::bankslip::TabelaMotivos* fpMotivosRejeicao = nullptr;
    // The table of the component's layout, for a bank whose CNAB 240 and 400 motives differ.
    const talvex::bankslip::TabelaMotivos* MotivosDoLayout(const talvex::bankslip::TabelaMotivos& A240,
                                                           const talvex::bankslip::TabelaMotivos& A400) const;
    // The table of the component's layout, for a bank whose CNAB 240 and 400 tables differ.
    const talvex::bankslip::TabelaOcorrenciasRetorno*
    OcorrenciasDoLayout(const talvex::bankslip::TabelaOcorrenciasRetorno& A240,
                        const talvex::bankslip::TabelaOcorrenciasRetorno& A400) const;
    // The tables of the CNAB 240 layout of a bank whose 240 and 400 tables differ, as its constructor sets
    // them: with one set, the layout's table is read, the 400 one being the member above.
    const talvex::bankslip::TabelaOcorrenciasRetorno* fpOcorrenciasRetorno240 = nullptr;
    const talvex::bankslip::TabelaMotivos* fpMotivosRejeicao240 = nullptr;
    // What the return names of the assignor into it (the caller reads it only when the component takes the
    // assignor from the file).
    void TomarCedenteDoRetorno(const talvex::bankslip::CedenteDoRetorno& ALido,
                               talvex::bankslip::TomadaInscricao AInscricao = {});
    // A return of another tax id than the assignor's is refused, unless the component reads the assignor from
    // the file.
    void ChecarInscricaoDoRetorno(const QString& AInscricao) const;
    // The date and number of a return file: read from a CNAB 240 file header once the bank is checked,
    // taken by the component (the date when the file gives one) once the account is.
    struct ArquivoRetorno {
        QDate data;
        int numero = 0;
    };
    ArquivoRetorno LerArquivoRetorno240(const talvex::bankslip::CnabRecordReader& AHeader) const;
    void TomarArquivoDoRetorno(const ArquivoRetorno& AArquivo);

    friend class TRUVeBanco;
    friend class TRUVeBoleto;

    // Customisation points, in slot order.
    virtual QString GetLocalPagamento();
    // The place of payment of a bank that prints one text of its own, as its constructor sets it; empty:
    // the generic one.
    QString fpLocalPagamento;
    virtual QString CalcularDigitoCodigoBarras(const QString& CodigoBarras);
    // The title's face value in cents as the barcode's ten-digit value field holds it; a value above
    // 99.999.999,99 or below zero is refused.
    static qint64 CentavosCodigoBarras(TRUVeTitulo* ATitulo);
    // The 44 digits of a barcode from the 25 positions the bank writes after the value (its free field, not
    // checked here): the bank, currency 9, the title's due factor and value before them, the general check
    // digit put in at position 5.
    QString CodigoBarrasComCampoLivre(TRUVeTitulo* ATitulo, qint64 ACentavos, const QString& ACampoLivre);
    // The free field of the banks that lay it out by the assignor's operation: the branch in four digits,
    // the wallet given in three, the operation in seven, the title's number in ten and its check digit.
    QString CampoLivreOperacao(TRUVeTitulo* ATitulo, const QString& ACarteira);
    virtual QString CalcularFatorVencimento(const QDate& DataVencimento);
    virtual QString FormatarValorMoraJuros(int Width, TRUVeTitulo* ATitulo);
    virtual QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo);
    virtual QString FormatarDigitoFinal();
    // The check digit a bank writes where the modulus leaves 1, the digit that would be 10 ("P", "0"...);
    // none: the engine's digit.
    const char* fpDigitoRestoUm = nullptr;
    virtual QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo);
    virtual void DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo);
    virtual QString MontaInstrucoesCNAB400(TRUVeTitulo* ATitulo, int nRegistro);
    // The standard instructions record in the bank's table (the title's messages after the first, without
    // accents, its wallet, branch, account and number), numbered ASequencial, after ARegistros; none for a
    // title with fewer than two messages.
    void RegistroInstrucoes400(TRUVeTitulo* ATitulo, int ASequencial,
                               const talvex::bankslip::CnabRecordLayout& ALayout,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros);
    // The standard message record of a title in the bank's table: its message lines after the first, the
    // wallet, branch, account and number; none for a title with fewer than two lines.
    std::optional<talvex::bankslip::CnabRecordWriter>
    Mensagem400(const talvex::bankslip::CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo, int ASequencial);
    // The title's kind of document in the layout's table: the bank's, when it gives one, or the standard
    // one (the 240 kinds in capitals, "99" for another; the 400 ones in capitals, another as written).
    virtual QString DefineEspecieDoc(TRUVeTitulo* ATitulo);
    const talvex::bankslip::TabelaEspecies* fpEspecies240 = nullptr;
    const talvex::bankslip::TabelaEspecies* fpEspecies400 = nullptr;
    virtual QString DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo);
    virtual QString DefineTipoInscricaoAvalista(TRUVeTitulo* ATitulo);
    virtual QString DefineCarteiraEnvio(TRUVeTitulo* ATitulo);
    virtual QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo);
    virtual QString DefineCaracteristicaTitulo(TRUVeTitulo* ATitulo);
    virtual QString DefineCodigoNegativacao(TRUVeTitulo* ATitulo);
    virtual QString DefineTipoDiasProtesto(TRUVeTitulo* ATitulo);
    virtual QString DefineAceite(TRUVeTitulo* ATitulo);
    virtual QString DefineCodigoMoraJuros(TRUVeTitulo* ATitulo);
    virtual QString DefineDataMoraJuros(TRUVeTitulo* ATitulo, const QString& AFormat);
    virtual QString DefineCodigoDesconto(TRUVeTitulo* ATitulo);
    virtual QString DefineDataDesconto(TRUVeTitulo* ATitulo, const QString& AFormat);
    virtual QString DefineCodigoMulta(TRUVeTitulo* ATitulo);
    virtual QString DefineDataMulta(TRUVeTitulo* ATitulo, const QString& AFormat);
    virtual QString DefineNossoNumeroRetorno(const QString& ALinha);
    virtual int DefineTamanhoContaRetorno();
    virtual int DefineTamanhoAgenciaRetorno();
    virtual int DefinePosicaoNossoNumeroRetorno();
    virtual int DefineTamanhoNossoNumeroRetorno();
    virtual int DefinePosicaoCarteiraRetorno();
    // Where the generic readers find the nosso número and the wallet in a return line, by layout.
    struct PosicaoRetorno {
        int c240;
        int c400;
    };
    PosicaoRetorno fpPosicaoNossoNumeroRetorno{46, 71};
    PosicaoRetorno fpPosicaoCarteiraRetorno{39, 22};
    virtual QString DefineDataOcorrenciaRetorno(const QString& ALinha);
    virtual QString DefineSeuNumeroRetorno(const QString& ALinha);
    virtual QString DefinerCnpjCPFRetorno240(const QString& ALinha);
    virtual QString DefineNumeroDocumentoRetorno(const QString& ALinha);
    virtual int DefinePosicaoAgenciaRetorno();
    virtual int DefinePosicaoAgenciaDigitoRetorno();
    virtual int DefinePosicaoContaRetorno();
    virtual int DefinePosicaoContaDigitoRetorno();
    virtual void DefineRejeicaoComplementoRetorno(const QString& ALinha, TRUVeTitulo* ATitulo);
    virtual void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TRUVeTitulo* ATitulo);
    virtual void LerRetorno400Transacao4(TRUVeTitulo* ATitulo, const QString& ALinha);
    // A detail segment of the generic CNAB 240 reader other than T and U, after a T (W, Y...), at line
    // ANumeroLinha: skipped here.
    virtual void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                            int ANumeroLinha);
    // The steps of the CNAB 240 reader, each line read through its table as the file goes: the file header
    // (the bank check, the file's number and date, the account check and the assignor read
    // from it), each segment T into a new title, each U into the title before it. A bank changes the steps
    // that differ; a line that cannot be read refuses the file, which the component then puts back whole.
    virtual void LerHeaderRetorno240(const QStringList& ARetorno);
    virtual void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT);
    virtual void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU);
    // The steps of a bank's own CNAB 400 reader (one whose constructor names its detail table): the
    // header (the bank and account checks, the file's number and dates, the assignor, from the header and
    // the first detail as the bank writes them) and each detail (record type 1) into a new title.
    virtual void LerHeaderRetorno400(const QStringList& ARetorno);
    virtual void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                                      const talvex::bankslip::CnabRecordReader& ADetalhe);
    // A record of that reader after a title that is no title (the PIX record a bank writes after it, at
    // line ANumeroLinha): skipped here.
    virtual void LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha, int ANumeroLinha);
    virtual QString DefineTipoInscricaoCedente();
    virtual QString DefineResponsavelEmissao();
    virtual QString DefineConvenio(int Width);
    virtual QString DefineAgenciaDigito();
    virtual QString DefineContaDigito();
    virtual QString DefineDigitoAgenciaConta();
    virtual QString DefineReservadoHeader240();
    virtual QString DefineCodigoCedenteHeader240();
    virtual QString DefineTipoDocumento();
    virtual QString DefineAceiteImpressao(TRUVeTitulo* ATitulo);
    virtual void EhObrigatorioAgencia();
    virtual void EhObrigatorioAgenciaDV();
    virtual void EhObrigatorioConta();
    virtual void EhObrigatorioContaDV();
    // Whether the assignor's branch and account must carry their check digits; a bank whose records and keys
    // carry none clears them.
    bool fpAgenciaDVObrigatorio = true;
    bool fpContaDVObrigatorio = true;
    virtual void EhObrigatorioNomeBeneficiario();
    virtual void NaoPermiteFiltroWSNenhum();

    TRUVeBoleto* boleto() const;
    // The engine set to the bank's weights for the nosso número's check digit.
    void PrepararModuloNossoNumero();
    // The modulo-10 digit with weights 2, 1 from the right, as the three first fields of the typeable line
    // carry it; leaves the engine set so.
    QString febrabanMod10Digit(const QString& campo);
    // A return whose bank code is not this bank's is refused before anything of it is read.
    void ChecarBancoDoRetorno(qint64 ACodigoBanco) const;
    // The segment T the generic CNAB 240 reader reads: the standard one, or the bank's changes to it.
    virtual const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const;
    virtual const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoU() const;
    // The bank's segments T and U as its constructor sets them; none: the standard ones.
    const talvex::bankslip::CnabRecordLayout* fpRetornoSegmentoT240 = nullptr;
    const talvex::bankslip::CnabRecordLayout* fpRetornoSegmentoU240 = nullptr;
    // How the CNAB 240 reader takes a segment U into the title: the generic step (the occurrence date at
    // the line's positions), its values and dates alone (LerValoresSegmentoU), or the standard segment with
    // a blank date keeping the title's (AplicarSegmentoU240).
    enum class LeituraSegmentoU240 { Generica, Valores, Padrao };
    LeituraSegmentoU240 fpLeituraSegmentoU240 = LeituraSegmentoU240::Generica;
    // The values and dates of the standard segment U (interest, discount, abatement, IOF, paid, net, other
    // expenses and credits, occurrence and credit dates) into the title.
    static void LerValoresSegmentoU(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU);
    // Whether a bank's motive texts come from its text or its number overload of
    // CodMotivoRejeicaoToDescricao, or (Tabela) from its motive table by the code as read, whichever of
    // those look-ups the table answers.
    enum class MotivoRetorno { Texto, Numero, Tabela };
    // The motives of a return field, two characters each, into the title: every one that is not blank (nor
    // "00", with ASemZeros) as read, with the bank's text for it by its text or its number.
    void LerMotivosRetorno(TRUVeTitulo* ATitulo, QStringView AMotivos, MotivoRetorno AMotivo,
                           bool ASemZeros = false);
    // One motive code into the title as read, blank or not, with the bank's text for it as above.
    void TomarMotivoDoRetorno(TRUVeTitulo* ATitulo, const QString& ACodigo, MotivoRetorno AMotivo);
    // Whether the bank's CNAB 400 return keeps its first motive even blank or "00" (LerMotivosRetorno).
    bool fpPrimeiroMotivo400 = false;
    // A standard segment T into a new title: numbers, wallet, due date (when given), amount, fee, the
    // occurrence with its code as read, and each of the five motives that is not blank with its text.
    void AplicarSegmentoT240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT,
                             const QString& ANossoNumero, MotivoRetorno AMotivo);
    // A standard segment U into the title, the amount paid taken as the amount received; a date left blank
    // keeps the title's.
    static void AplicarSegmentoU240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU);
    // The occurrence and due dates and the amounts of the standard CNAB 400 return detail into the title; the
    // amount paid is what the title received.
    static void LerValoresDetalhe400(TRUVeTitulo* ATitulo,
                                     const talvex::bankslip::CnabRecordReader& ADetalhe);
    // The assignor as a CNAB 400 return names it, when the component reads it from the file; a tax id the
    // validator refuses is left as it was.
    void TomarCedenteDoRetorno400(bool APessoaFisica, const QString& AInscricao, const QString& ACodigo,
                                  const QString& ANome, const QString& AAgencia,
                                  const QString& AAgenciaDigito, const QString& AConta,
                                  const QString& AContaDigito);
    // The titles (the bank's title record types) of a CNAB 400 return between its header and trailer, each
    // read through the bank's table into a new title by ALer; a line that cannot be read empties the list
    // again and its refusal goes on, so what the caller takes from the file after the titles stays as it was.
    using LeitorTitulo400 = std::function<void(
        TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ADetalhe, const QString& ALinha)>;
    void LerTitulosRetorno400(const QStringList& ARetorno, const talvex::bankslip::CnabRecordLayout& ADetalhe,
                              const LeitorTitulo400& ALer);
    // The steps of the generic CNAB 400 reader (a bank without a detail table of its own): the header and the
    // first detail checked against the account and taken into the component, then each detail (record type 1)
    // into a new title, and its motives, with what LeituraRetorno400 keeps from title to title.
    struct LeituraRetorno400;
    void LerHeaderGenericoRetorno400(const QStringList& ARetorno);
    void LerTitulosGenericosRetorno400(const QStringList& ARetorno);
    // The title's fields; the occurrence read, on which its motives hang.
    int LerTituloGenericoRetorno400(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ADetalhe,
                                    const QString& ALinha, LeituraRetorno400& ALeitura);
    void LerMotivosGenericosRetorno400(TRUVeTitulo* ATitulo, int AOcorrencia,
                                       const talvex::bankslip::CnabRecordReader& ADetalhe,
                                       LeituraRetorno400& ALeitura);
    // The occurrence code of a return into the title: its type from the bank's table and the code as read;
    // a code that is not a number has the type of 0 and no code. The number, when the code is one.
    std::optional<int> LerOcorrenciaRetorno(TRUVeTitulo* ATitulo, const QString& ACodigo);
    // How a return record's occurrence code is kept: as the field stands, as codigoOcorrenciaLido reads it,
    // or as the two digits of its number.
    enum class CodigoOcorrencia { ComoLido, Lido, DoisDigitos };
    // The occurrence of a return record into the title: its type from the bank's table by the field's number
    // (a field that is not one refuses the line), and its code. The number.
    int TomarOcorrenciaDoRetorno(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ARegistro,
                                 CodigoOcorrencia AComo = CodigoOcorrencia::ComoLido,
                                 const char* ACampo = "ocorrencia");
    // The settlement a CNAB 400 return on Banco do Brasil's layout codes as its occurrence (05 to 08, 15 and
    // 46) into the title: the code given, with the occurrence's text.
    void TomarLiquidacaoDoRetorno400(TRUVeTitulo* ATitulo, int AOcorrencia, const QString& ACodigo);
    // The title's characteristic as a return codes it: 1 simple, 2 linked, 3 pledged, 4 discounted and, up
    // to AAte, 5 vendor; another code keeps the title's.
    static void TomarCaracteristicaDoRetorno(TRUVeTitulo* ATitulo, int ACodigo, int AAte = 5);
    // A return whose header names another bank, refused by the file's name and the bank's.
    [[noreturn]] void RecusarRetornoDeOutroBanco() const;
    // The header (line 0) of a return file through the bank's table, once its bank code is checked: refused
    // as ChecarBancoDoRetorno does, or (PeloArquivo) by the file's name when it is not ANumero (0: the
    // bank's own number).
    enum class RecusaBanco { PelaConta, PeloArquivo };
    talvex::bankslip::CnabRecordReader HeaderDoRetorno(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                       const QStringList& ARetorno,
                                                       RecusaBanco ARecusa = RecusaBanco::PelaConta,
                                                       int ANumero = 0) const;
    // A return layout the bank does not send, refused with the text set for it; a bank with an exception
    // of its own for what it does not do throws that.
    [[noreturn]] virtual void RecusarLayoutRetorno(const QString& AMotivo) const;
    // A CNAB 240 remittance of a bank that writes none (fpRecusaRemessa240 set), refused with that text as a
    // return layout it does not send is: every record of the file, the headers first.
    void ChecarRemessa240() const;
    // The same for a CNAB 400 remittance of a bank that writes none (fpRecusaRemessa400 set): every record.
    void ChecarRemessa400() const;

    // The standard segments P, Q and R of a title in the bank's table (its changes to the standard ones),
    // filled from the title, the assignor and the hooks: every standard field the table keeps as a value is
    // set, one the bank dropped or made a constant, blanks or zeros is left to the table. The bank then sets
    // over them what it fills otherwise.
    talvex::bankslip::CnabRecordWriter SegmentoP240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                    int ASequencial);
    talvex::bankslip::CnabRecordWriter SegmentoQ240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                    int ASequencial);
    talvex::bankslip::CnabRecordWriter SegmentoR240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                    int ASequencial);
    // Whether the bank's table keeps the standard field as one the writer fills: a field it dropped, or
    // made a constant, blanks or zeros, is the table's.
    static bool CampoPreenchido(const talvex::bankslip::CnabRecordLayout& ALayout, const char* AId);
    // The standard segment S of a title: bank, sequence and movement, and the text laid over the table's
    // message fields in their order, each taking as many characters as it holds.
    talvex::bankslip::CnabRecordWriter SegmentoS240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    const QString& AMovimento, int ASequencial,
                                                    QStringView ATexto);
    // A segment Y of invoices in the bank's table (cnab240::segmentoYNotas or its changes): sequence and
    // movement, the title's first two invoices, the second's key zeros where it has only one.
    talvex::bankslip::CnabRecordWriter SegmentoYNotas240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                         TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                         int ASequencial);
    // The standard file and batch headers of a remittance in the bank's table, filled from the assignor, the
    // bank and the given time as the P, Q and R fillers are: bank, the single batch's number, operation and
    // service, the assignor's kind and tax id, agreement, branch and account with their digits, names, date
    // and time, the file's number and the layout versions.
    talvex::bankslip::CnabRecordWriter HeaderArquivo240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                        int ANumeroRemessa, const QDateTime& AAgora);
    talvex::bankslip::CnabRecordWriter HeaderLote240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                     int ANumeroRemessa, const QDateTime& AAgora);
    // The generic batch and file trailers after the header's records and the titles' (as the text trailer
    // writes them), straight into the file.
    void GerarTrailler240Generico(talvex::bankslip::RemittanceFile& ARemessa,
                                  const std::vector<int>& AInicioTitulos);
    // The standard batch and file trailers: the records of the batch and of the file as given, the titles
    // and their face values as the detail writers counted them (in the single-wallet totals).
    talvex::bankslip::CnabRecordWriter TrailerLote240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                      int ARegistrosLote);
    talvex::bankslip::CnabRecordWriter TrailerArquivo240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                         int ARegistrosArquivo);
    // The standard CNAB 400 header of a remittance in the bank's table: the assignor's code and name, the
    // bank's number and name, the file's date, the movement parameter and the file's number.
    talvex::bankslip::CnabRecordWriter Header400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                 int ANumeroRemessa, const QDate& AData);
    // The date a CNAB 400 header carries: the file's date when given, today otherwise.
    QDate DataGravacao400() const;
    // The standard CNAB 400 detail of a title in the bank's table, filled from the assignor, the title and
    // the hooks as the 240 segments are: the assignor's kind and tax id, the company's use, wallet,
    // occurrence, document number, due date, value, kind, acceptance, issue date, interest, discount, IOF,
    // abatement, the payer's kind, tax id, name, address, district, postal code, city and state, and the
    // record's sequence. The bank then sets over them what it fills otherwise.
    talvex::bankslip::CnabRecordWriter Detalhe400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                  TRUVeTitulo* ATitulo, int ASequencial);
    // The standard CNAB 400 trailer: the record's sequence.
    talvex::bankslip::CnabRecordWriter Trailer400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                  int ASequencial);
    // The bank's CNAB 400 remittance tables. A bank that gives them is written by the standard path: the
    // header (every file counts from zero and keeps its number), each title's detail numbered in the file and
    // counted with its face value once all its records are filled, its following records, and the trailer;
    // each record is filled by the standard fillers, then by the bank's hook below.
    using Tabelas400 = talvex::bankslip::TabelasRemessa400;
    virtual const Tabelas400* LayoutsRemessa400() const { return fpTabelas400; }
    // The tables as the bank's constructor sets them; none by default.
    const Tabelas400* fpTabelas400 = nullptr;
    virtual void CompletarHeader400(talvex::bankslip::CnabRecordWriter&) {}
    virtual void CompletarDetalhe400(TRUVeTitulo*, talvex::bankslip::CnabRecordWriter&) {}
    // The title's records after its detail (messages, invoices...), numbered in the file from ASequencial on.
    virtual void RegistrosSeguintes400(TRUVeTitulo*, int /*ASequencial*/,
                                       std::vector<talvex::bankslip::CnabRecordWriter>& /*ARegistros*/) {}
    virtual void CompletarTrailer400(talvex::bankslip::CnabRecordWriter&) {}
    // What the title's detail carries after the table's last position (the invoice key a bank adds there),
    // through the bank's change to the record's text with it; none by default.
    virtual QString ApendiceDetalhe400(TRUVeTitulo*) { return QString(); }
    // The table of a title's detail: the tables' own, unless the bank's detail follows the title (its wallet,
    // its invoices...).
    virtual const talvex::bankslip::CnabRecordLayout& DetalheRemessa400(TRUVeTitulo*,
                                                                        const Tabelas400& ATabelas) {
        return *ATabelas.detalhe;
    }
    // The file's number, titles and their face values as the standard path counted them.
    int NumeroRemessa400 = 0;
    int QtdRegs400 = 0;
    Currency VlrRegs400;
    // The bank's CNAB 240 remittance tables. A bank that gives them is written by the standard path, in the
    // file's bytes: both headers (every file counts from zero), the title's segments numbered in the batch
    // and counted with its face value once all are filled, and the trailers counting them; each record is
    // filled by the standard fillers, then by the bank's hook below. None: the bank writes its own.
    using Tabelas240 = talvex::bankslip::TabelasRemessa240;
    using Registro240 = talvex::bankslip::CnabRecordWriter;
    virtual const Tabelas240* LayoutsRemessa240() const { return fpTabelas240; }
    // The tables as the bank's constructor sets them; none by default.
    const Tabelas240* fpTabelas240 = nullptr;
    virtual void CompletarHeaders240(Registro240&, Registro240&) {}
    // Segment R is null when the bank's tables have none or the title writes none.
    virtual void CompletarSegmentos240(TRUVeTitulo*, Registro240&, Registro240&, Registro240*) {}
    // Whether the title writes the segment R of the bank's tables, as the bank's constructor says: every
    // title, one with a fine, or one with a second or third discount or a fine.
    virtual bool ComSegmentoR240(TRUVeTitulo* ATitulo);
    enum class TitulosComSegmentoR240 { Todos, ComMulta, ComDescontosOuMulta };
    TitulosComSegmentoR240 fpTitulosComSegmentoR240 = TitulosComSegmentoR240::Todos;
    // Whether the title has what a segment R carries besides the fine's date: a second or third discount,
    // or a fine.
    static bool ComDescontosOuMulta240(const TRUVeTitulo* ATitulo);
    virtual void CompletarTrailers240(Registro240&, Registro240&) {}
    // The titles of the file and their face values by collection kind into the batch trailer's totals of
    // each kind its table keeps: ACobranca gives a title's kind in the trailer's order (0 simple, 1 bound,
    // 2 pledged, 3 discounted), or -1 for one counted nowhere.
    void TotaisPorCobranca240(Registro240& ALote, const std::function<int(TRUVeTitulo*)>& ACobranca);
    // The title's segments after P, Q and R (S, Y...), numbered in the batch from ASequencial on.
    virtual void SegmentosSeguintes240(TRUVeTitulo*, const QString& /*AMovimento*/, int /*ASequencial*/,
                                       std::vector<Registro240>& /*ASegmentos*/) {}
    // Whether the title writes its segment P alone for the movement (an instruction on a title already
    // registered): no Q, R nor following segments; the segments hook still completes P (with a Q not written
    // and no R).
    virtual bool SoSegmentoP240(TRUVeTitulo*, const QString& /*AMovimento*/) { return false; }
    // The payer's name, district and city trimmed, and its postal code's digits as the five of "cep" and the
    // three of "sufixoCep", into a segment Q of such a table.
    static void CompletarSacadoCepComSufixo240(Registro240& AQ, TRUVeTitulo* ATitulo);
    // Only the postal code's digits, as the five of "cep" and the three of "sufixoCep".
    static void CompletarCepComSufixo240(Registro240& AQ, TRUVeTitulo* ATitulo);
    // The movement code of the title's segments: the code of its occurrence in the bank's 240 movement
    // table when it gives one, its remittance code otherwise.
    virtual QString DefineMovimento240(TRUVeTitulo* ATitulo);
    // The same for the CNAB 400 detail, by the bank's 400 movement table.
    QString DefineMovimento400(TRUVeTitulo* ATitulo);
    // The movement codes the bank's files write where they are not what TipoOcorrenciaToCodRemessa answers
    // (a table the look-ups read with escreveCodigos off, or another one), by layout.
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpMovimentos240 = nullptr;
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpMovimentos400 = nullptr;
    // The title's number and digit as segment P carries them.
    virtual QString DefineNossoNumero240(TRUVeTitulo* ATitulo);
    // The payer's kind in one digit for segment Q: 2 for a company, 1 otherwise.
    virtual QString DefineTipoInscricaoSacado240(TRUVeTitulo* ATitulo);
    // The payer's street, number and complement in one text.
    virtual QString DefineEnderecoSacado240(TRUVeTitulo* ATitulo);
    // The parts joined by single blanks, in a text the next title's address is joined into again (its room
    // kept, unless the caller still holds the last one).
    QString JuntarEndereco240(std::initializer_list<QStringView> APartes);
    // Who issues the slip as the bank's segment P codes it, one code for each TRUVeResponEmissao in its
    // order: the beneficiary, the bank, the bank reissuing, the bank not reissuing, the bank pre-issuing
    // ("" where the bank gives none: the field goes blank, the record keeps its width).
    using CodigosEmissao240 = std::array<const char*, 5>;
    QString CodigoEmissao240(const CodigosEmissao240& ACodigos) const;
    // The codes most banks give: 22 for the beneficiary (also for a slip pre-issued for it, which they do
    // not list), 11 for the bank, 41 reissuing, 52 not reissuing.
    static constexpr CodigosEmissao240 kEmissaoCliente240{"22", "11", "41", "52", "22"};

    int fpDigito = 0;
    QString fpNome;
    int fpNumero = 0;
    TRUVeCalcDigito fpModulo;
    int fpTamanhoAgencia = 4;
    int fpTamanhoCarteira = 0;
    int fpTamanhoConta = 10;
    TRUVeBanco* fpAOwner = nullptr;
    int fpTamanhoMaximoNossoNum = 10;
    int fpTamanhoNumeroDocumento = 15;
    QStringList fpOrientacoesBanco;
    QString fpCodigosMoraAceitos;
    QString fpCodigosGeracaoAceitos;
    int fpNumeroCorrespondente = 0;
    int fpLayoutVersaoArquivo = 0;
    int fpLayoutVersaoLote = 0;
    int fpCasasDecimaisMoraJuros = 2;
    int fpModuloMultiplicadorInicial = 0;
    int fpModuloMultiplicadorFinal = 0;
    int fpModuloMultiplicadorAtual = 0;
    QString fpCodParametroMovimento;
    QString fpDensidadeGravacao;
    int FDigitosSequencialArquivoRemessa = 2;
    // The component's remittance layout before the last return file set it to the file's own, and the
    // layout that file left; a bank whose slip depends on the layout keeps to the account's.
    bool fpLayoutDeRetorno = false;
    QString fpTiposRegistroRetorno400 = QStringLiteral("1");
    // The standard's return segments: the title (T), its amounts and dates (U), and the bank's further data
    // (W, Y), which follow the title's T.
    QString fpSegmentosRetorno240 = QStringLiteral("TUWY");
    bool fpOutrosSegmentosSemU240 = false;
    // The refusal of a return layout the bank does not send; empty for one it does.
    QString fpRecusaRetorno240;
    // The refusal of a CNAB 240 remittance for a bank that writes none; empty for one that does.
    QString fpRecusaRemessa240;
    // The refusal of a CNAB 400 remittance for a bank that writes none; empty for one that does.
    QString fpRecusaRemessa400;
    // Whether the CNAB 240 reader tells a title's segments by position 14 alone, whatever the line's record
    // type, as the bank's own readers always did; the standard reads them in records of type 3 only.
    bool fpSegmentoSemTipoRegistro240 = false;
    QString fpRecusaRetorno400;
    // The detail table of the bank's own CNAB 400 return; without one the standard detail is read by the
    // generic reader.
    const talvex::bankslip::CnabRecordLayout* fpRetornoDetalhe400 = nullptr;
    // The record types (position 1) of the titles in the bank's own CNAB 400 return.
    QString fpTiposTituloRetorno400 = QStringLiteral("1");
    TRUVeLayoutRemessa fpLayoutAntesDoRetorno = TRUVeLayoutRemessa::c400;
    TRUVeLayoutRemessa fpLayoutDoRetorno = TRUVeLayoutRemessa::c400;

private:
    // The last kind of document looked up and its code: the titles of a file nearly always share one text,
    // recognised by its characters' address (the copy kept here keeps that address its own).
    QString m_especieChave;
    QString m_especieCodigo;
    TRUVeLayoutRemessa m_especieLayout = TRUVeLayoutRemessa::c400;
    // The texts of a 240 file written as text (header, then one per title), which the text trailer counts.
    QStringList m_entradasTexto240;
    // Segments P, Q and R as every title of a file starts them: the bank's table with the assignor's fields
    // (bank, batch, branch and account with their digits, document kind, who issues) written once.
    // The generic file and batch headers (a bank's tables without headers take them): the account field as
    // both carry it, made once for the two.
    QString ContaHeaderGenerico240();
    talvex::bankslip::CnabRecordWriter HeaderArquivoGenerico240(int NumeroRemessa, const QDateTime& AAgora,
                                                                const QString& conta);
    talvex::bankslip::CnabRecordWriter HeaderLoteGenerico240(int NumeroRemessa, const QDateTime& AAgora,
                                                             const QString& conta);
    // The standard path of a bank that gives its tables.
    void HeadersPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas, int ANumeroRemessa,
                          talvex::bankslip::RemittanceFile& ARemessa);
    void SegmentosPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas, TRUVeTitulo* ATitulo,
                            talvex::bankslip::RemittanceFile& ARemessa);
    void TrailersPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas,
                           talvex::bankslip::RemittanceFile& ARemessa);
    QString m_endereco240;
    struct Modelos240;
    std::shared_ptr<Modelos240> m_modelos240;
    Modelos240& modelos240();

    // Steps several banks share.
protected:
    // A code and the text (UTF-8) a bank gives it; the text of a code in the rows, empty for one they lack.
    struct CodigoTexto {
        int codigo;
        const char* texto;
    };
    static QString TextoDoCodigo(std::initializer_list<CodigoTexto> ALinhas, int ACodigo);
    // The assignor's code as the slip prints it, for a bank whose constructor gives its pattern: the
    // pattern's characters as they stand but for %A (the branch), %a (its digit), %C (the account), %c (its
    // digit) and %K (the assignor's code), each after an optional '#' (read as a whole number, no zeros on
    // the left) and width (fitted to that many characters as the records fit them). None: the forms above.
    const char* fpPadraoCodigoCedente = nullptr;
    QString CodigoCedenteDoPadrao(const char* APadrao) const;
    // The bank's identity and sizes as its constructor states them; a value left out keeps what the class
    // had (a text given empty clears it), so that a constructor states them in a call or a few.
    struct IdentidadeBanco {
        int numero = -1;
        int digito = -1;
        const char* nome = nullptr;
        int tamanhoNossoNumero = -1;
        int tamanhoAgencia = -1;
        int tamanhoConta = -1;
        int tamanhoCarteira = -1;
        int tamanhoDocumento = -1;
        int versaoArquivo = -1;
        int versaoLote = -1;
        const char* densidade = nullptr;
        int moduloInicial = -1;
        int moduloFinal = -1;
        const char* parametroMovimento = nullptr;
        const char* codigosMora = nullptr;
        int digitosSequencialRemessa = -1;
    };
    void Identificar(const IdentidadeBanco& AIdentidade);
    // The first detail (line 1) of a CNAB 400 return through the bank's table, once the file is known to
    // have ALinhas lines at least; a shorter one is refused as without a detail after its header (with
    // AIncompleto, as incomplete).
    talvex::bankslip::CnabRecordReader
    PrimeiroDetalheRetorno400(const talvex::bankslip::CnabRecordLayout& ALayout, const QStringList& ARetorno,
                              int ALinhas = 3, bool AIncompleto = false) const;
    // The first detail (line 2) of a CNAB 400 return through the bank's table, where the account and tax id
    // the header lacks are read; none in a file of header and trailer only (a day without movement), whose
    // trailer holds no account.
    std::optional<talvex::bankslip::CnabRecordReader>
    DetalheDaContaRetorno400(const talvex::bankslip::CnabRecordLayout& ALayout,
                             const QStringList& ARetorno) const;
};
