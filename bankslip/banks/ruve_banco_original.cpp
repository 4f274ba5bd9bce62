// Banco Original and Banco Industrial do Brasil: digit, barcode, CNAB 400 remittance and return.
#include "bankslip/banks/ruve_banco_original.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_original_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>
#include <vector>

// Writes and reads CNAB 400 files for two banks through one shared base class, which fills and
// reads the common fields and calls virtual methods where the banks differ. On the way out,
// CompletarDetalhe400 refuses a title the record cannot hold, sets the shared fields and passes
// the same writer to PreencherTransacao; RegistrosSeguintes400 adds the records that follow. On
// the way back, LerHeaderRetorno400 checks the assignor, or takes it from the first detail, and
// LerDetalheRetorno400 fills a title from one detail line. The assignor comes from
// boleto()->Cedente() throughout, so its agency, codes and tax id must be set before a remittance
// is written.
TALVEX_BANCO(cobBancoOriginal, TRUVeBancoOriginal, 212);
TALVEX_BANCO(cobBancoIndustrialBrasil, TRUVeBancoIndustrialBrasil, 604);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoOriginal, 0, "01 02 03 05 06 08 09 10 12 13 14 15 16 19 20 22 23 24 40 43 96 97 98 99");
// Both lists hold the same codes as the rows of original::tabelaOcorrencias(), so a code added to
// one place belongs in the other too.
TALVEX_BANCO_OCORRENCIAS(cobBancoIndustrialBrasil, 0, "01 02 03 05 06 08 09 10 12 13 14 15 16 19 20 22 23 24 40 43 96 97 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Names the title in error messages; without a document number the bank's own number identifies
// it.
QString originalNumeroTitulo(TRUVeTitulo* t) {
    return t->NumeroDocumento.isEmpty() ? t->NossoNumero() : t->NumeroDocumento;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Runs before either bank's constructor, so what a bank assigns there comes on top of these
// settings. The tables are handed over by address and stay valid because each one is a
// function-local static.
TRUVeBancoOriginalFamilia::TRUVeBancoOriginalFamilia(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpRetornoDetalhe400 = &original::retornoDetalhe400();
    fpOcorrenciasRetorno = &original::tabelaOcorrencias();
    Identificar({.tamanhoConta = 7, .tamanhoCarteira = 3});
    // Static because fpTabelas400 keeps its address; an automatic variable would be gone when the
    // constructor returns.
    static const Tabelas400 tabelas400{&original::header400(), &original::detalhe400(), nullptr, false,
                                       &fibra::maiusculasMenosNotas};
    fpTabelas400 = &tabelas400;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaDigitoCodigo;
    fpLocalPagamento = QStringLiteral("Pagavel em qualquer banco até o vencimento.");
}

// The wallet goes out as the title holds it; Banco Industrial overrides this to turn short wallet
// codes into three-digit ones.
QString TRUVeBancoOriginalFamilia::CodigoCarteira(TRUVeTitulo* ATitulo) {
    return ATitulo->Carteira();
}

// The digit runs over agency, wallet and number joined in that order, 4 + 3 + 10 = 17 characters
// for a three-character wallet. The printed number and the remittance detail both call this
// method, so they carry the same digit.
QString TRUVeBancoOriginalFamilia::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return modulo10PesosDoisUm(fitLeft(boleto()->Cedente()->Agencia(), 4) + RUVeTitulo->Carteira() +
                               fitLeft(RUVeTitulo->NossoNumero(), 10));
}

QString TRUVeBancoOriginalFamilia::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // The wallet passes through the virtual CodigoCarteira, so a bank's own mapping reaches the
    // barcode without overriding this method.
    return CampoLivreOperacao(RUVeTitulo, CodigoCarteira(RUVeTitulo));
}

QString TRUVeBancoOriginalFamilia::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Agency 0001 with digit 9, wallet 110 and number 0000000123 print as 00019/110/0000000123-
    // followed by the check digit.
    return cedente->Agencia() + cedente->AgenciaDigito + QLatin1Char('/') + RUVeTitulo->Carteira() +
           QLatin1Char('/') + fitLeft(RUVeTitulo->NossoNumero(), 10) + QLatin1Char('-') +
           CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoOriginalFamilia::CodigoMulta(TRUVeTitulo* ATitulo) {
    // A fixed amount goes under its own code whatever the percentage field holds.
    if (ATitulo->MultaValorFixo)
        return QStringLiteral("1");
    // "2" marks a percentage and "0" no fine. Banco Industrial's ValorMulta picks its scale by
    // this code, so the two must change together.
    return ATitulo->PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

// Days after the due date until protest, where 0 means no protest. An explicit positive count wins
// over the protest date.
int TRUVeBancoOriginalFamilia::DiasProtesto(TRUVeTitulo* ATitulo) {
    if (ATitulo->DiasDeProtesto() > 0)
        return ATitulo->DiasDeProtesto();
    // A title due on 10 March with protest on 15 March gives 5. A protest date on or before the
    // due date, or an invalid one, falls through to 0.
    const QDate& protesto = ATitulo->DataProtesto();
    if (protesto.isValid() && protesto > ATitulo->Vencimento())
        return int(ATitulo->Vencimento().daysTo(protesto));
    return 0;
}

void TRUVeBancoOriginalFamilia::CompletarHeader400(CnabRecordWriter& w) {
    w.set("codigoEmpresa", CodigoEmpresa()).set("nomeBanco", NomeBancoHeader());
}

void TRUVeBancoOriginalFamilia::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const QString especie = DefineEspecieDoc(RUVeTitulo);
    // The record has exactly two positions for the kind of document, so a code of another length
    // stops the title here instead of being written misfitted.
    if (especie.size() != 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a espécie \"%2\" não tem código no %3; informe uma "
                                         "espécie da tabela do banco ou um código de dois caracteres.")
                              .arg(originalNumeroTitulo(RUVeTitulo), RUVeTitulo->EspecieDoc, Nome()));
    // Kept in one variable because the limit check, the first instruction and the day count must
    // all rest on the same number.
    const int dias = DiasProtesto(RUVeTitulo);
    // The day count has two positions in the record; 100 days would not fit, so the title is
    // refused by name.
    if (dias > 99)
        throw ERUVeBoleto(QStringLiteral("Título %1: prazo de protesto de %2 dias não cabe no arquivo do %3 "
                                         "(até 99 dias).")
                              .arg(originalNumeroTitulo(RUVeTitulo))
                              .arg(dias)
                              .arg(Nome()));
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    // The amount and its indicator come from this one value, already scaled by the bank: the
    // indicator is "01" only when it is above zero.
    const qint64 multa = ValorMulta(RUVeTitulo);
    // The first instruction and diasProtesto go together: with protest days the instruction is
    // "00" and the count follows, without them it is "10" and the count is 0. A tax id type other
    // than pFisica is written as a company, "02".
    w.set("tipoInscricao", cedente->TipoInscricao == TRUVePessoaCedente::pFisica ? "01" : "02")
        .set("inscricao", cedente->CNPJCPF())
        .set("codigoEmpresa", CodigoEmpresa())
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("digito", CalcularDigitoVerificador(RUVeTitulo))
        .set("codigoMulta", CodigoMulta(RUVeTitulo))
        .setCount("valorMulta", multa)
        .set("indicadorMulta", multa > 0 ? "01" : "00")
        .setCount("banco", Numero())
        .set("instrucao1", dias > 0 ? "00" : "10")
        .set("tipoInscricaoSacado", sacado.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .setCount("diasProtesto", dias);
    // Has to come last: Banco Industrial sets tipoInscricao and inscricao again with the
    // guarantor's data, and setting the assignor's afterwards would undo that.
    PreencherTransacao(RUVeTitulo, w);
}

void TRUVeBancoOriginalFamilia::LerHeaderRetorno400(const QStringList& ARetorno) {
    const CnabRecordReader header =
        HeaderDoRetorno(cnab400::headerRetorno(), ARetorno, RecusaBanco::PeloArquivo);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // The assignor's tax id and code are read from the first detail record, so that line is needed
    // before the header can be accepted.
    const CnabRecordReader primeiro = PrimeiroDetalheRetorno400(original::retornoDetalhe400(), ARetorno);
    // Both banks check, or take, the assignor before any title exists.
    ConferirCedenteRetorno(header, primeiro);

    // Set only after the assignor has been accepted; a file of another account throws above and
    // leaves the date as it was.
    comp->DataArquivo = header.date("dataGravacao");
    // The person type is replaced only when the assignor is being taken from the file. Code 1 is
    // an individual and any other value is stored as a company.
    if (comp->LeCedenteRetorno)
        cedente->TipoInscricao = integerOrZero(primeiro.text("tipoInscricao")) == 1
                                     ? TRUVePessoaCedente::pFisica
                                     : TRUVePessoaCedente::pJuridica;
}

void TRUVeBancoOriginalFamilia::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    // 1 to 4: simple, linked, pledged, discounted, the first four of the characteristics.
    if (const qint64 carac = d.integer("caracTitulo"); carac >= 1 && carac <= 4)
        titulo->CaracTitulo = static_cast<TRUVeCaracTitulo>(carac - 1);
    // The two banks use these two fields the other way round. The choice mirrors
    // PreencherTransacao: Banco Original sends SeuNumero in the document field and reads it back
    // from campo117, while Banco Industrial sends and reads NumeroDocumento there.
    titulo->SeuNumero = SeuNumeroEmDocumento() ? d.text("campo117") : d.text("campo38");
    titulo->NumeroDocumento = SeuNumeroEmDocumento() ? d.text("campo38") : d.text("campo117");
    titulo->SetCarteira(d.text("carteira"));
    titulo->SetNossoNumero(d.text("nossoNumero"));
    LerOcorrenciaRetorno(titulo, d.text("ocorrencia"));
    // Must be read after LerOcorrenciaRetorno, which sets the type from the file's code; the
    // motives below depend on it.
    const O tipo = titulo->OcorrenciaOriginal.Tipo;
    if (tipo == O::toRetornoBaixaRejeitada || tipo == O::toRetornoInstrucaoRejeitada ||
        tipo == O::toRetornoRegistroRecusado) {
        // There are up to three motives in one record, and "00" marks an unused place. Motives 05,
        // 00 and 12 add two entries.
        for (const char* id : {"motivo1", "motivo2", "motivo3"}) {
            const QString motivo = d.text(id);
            if (motivo == QLatin1String("00"))
                continue;
            // Code and description are appended together, so the same index in both lists belongs
            // to the same motive.
            titulo->MotivoRejeicaoComando.append(motivo);
            titulo->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
    }
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    // Code 99 is left out because each bank names it differently through EspecieRetorno99(). A
    // code in neither place, or one that is not a number, leaves the title's kind unchanged.
    static const QHash<int, const char*> especies = {{1, "DM"}, {2, "NP"}, {3, "CH"},  {4, "LC"},
                                                     {5, "RC"}, {8, "AS"}, {12, "DS"}, {31, "CC"}};
    bool especieOk = false;
    const qint64 especie = textToInteger(d.text("especie"), especieOk);
    if (especieOk && especie == 99)
        titulo->EspecieDoc = EspecieRetorno99();
    else if (especieOk && especies.contains(especie))
        titulo->EspecieDoc = QString::fromLatin1(especies.value(int(especie)));
    // An invalid date in the record keeps the due date the title already has; the credit date
    // below is treated the same way.
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    titulo->ValorDespesaCobranca = d.currency("despesaCobranca");
    // Only Banco Industrial reads this tax; for Banco Original the title's value is not touched.
    if (LeIOF())
        titulo->ValorIOF = d.currency("iof");
    LerQuantiasRetorno(titulo, d, {"abatimento", "desconto", "valorRecebido", "juros"});
    if (const QDate c = d.date("dataCredito"); c.isValid())
        titulo->DataCredito = c;
}

// Banco Original.

TRUVeBancoOriginal::TRUVeBancoOriginal(TRUVeBanco* AOwner) : TRUVeBancoOriginalFamilia(AOwner) {
    static const std::vector<EspecieDocumento> siglas = {
        {"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RC", "05"}, {"AP", "08"}, {"DS", "12"}};
    // The fallback "99" has two characters, as CompletarDetalhe400 requires of a kind code. The
    // table is static because the two pointers below keep its address.
    static const TabelaEspecies especies{.linhas = siglas, .fora = "99"};
    fpEspecies240 = fpEspecies400 = &especies;
    Identificar({.numero = 212, .digito = 7, .nome = "ORIGINAL"});
    // Its titles are written in CNAB 400 only: a CNAB 240 file would be headers and trailers without them.
    fpRecusaRemessa240 = QStringLiteral("O Banco Original recebe remessas somente no layout CNAB 400.");
}

QString TRUVeBancoOriginal::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // An empty number and one made only of zeros both count as missing, and the title is refused
    // before any barcode is built.
    if (integerOrZero(RUVeTitulo->NossoNumero()) == 0)
        throw ERUVeBoleto(QStringLiteral("Banco ") + Nome() +
                          QStringLiteral(":: Nosso Número não Informado"));
    return TRUVeBancoOriginalFamilia::MontarCodigoBarras(RUVeTitulo);
}

QString TRUVeBancoOriginal::CodigoEmpresa() {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // The parts take 3 + 4 + 1 + 7 = 15 of the field's 20 positions: agency 0001, digit 9 and
    // operation 1234567 give 090000191234567. ConferirCedenteRetorno reads the operation back from
    // behind the first eight, so a changed width here also moves it there.
    return QStringLiteral("090") + fitLeft(cedente->Agencia(), 4) + fitLeft(cedente->AgenciaDigito, 1) +
           fitLeft(cedente->Operacao, 7);
}

qint64 TRUVeBancoOriginal::ValorMulta(TRUVeTitulo* ATitulo) {
    // Two decimals are kept as an integer: 2.5 becomes 250. In the default rounding mode an exact
    // half goes to the even neighbour, so 12.5 becomes 12.
    return ATitulo->PercentualMulta > 0 ? qint64(std::nearbyint(ATitulo->PercentualMulta * 100.0)) : 0;
}

void TRUVeBancoOriginal::PreencherTransacao(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w) {
    // The file has one code for every title: a title asking for anything but its entry is refused rather
    // than sent as a new one.
    if (ATitulo->OcorrenciaOriginal.Tipo != O::toRemessaRegistrar &&
        ATitulo->OcorrenciaOriginal.Tipo != O::toTipoOcorrenciaNenhum)
        throw ERUVeBoleto(QStringLiteral("Título %1: o Banco Original recebe na remessa só a entrada de "
                                         "títulos; faça a alteração ou a baixa pelo canal do banco.")
                              .arg(originalNumeroTitulo(ATitulo)));
    // Issue or reissue by the bank is written as "1", anything else as "D". The IOF is sent as
    // zero whatever the title holds, in line with LeIOF() being false for this bank.
    const TRUVeResponEmissao r = boleto()->Cedente()->ResponEmissao;
    w.set("emissao",
          r == TRUVeResponEmissao::tbBancoEmite || r == TRUVeResponEmissao::tbBancoReemite ? "1" : "D")
        .set("ocorrencia", "01")
        .set("documento", ATitulo->SeuNumero)
        .setAmount("iof", Currency());
}

void TRUVeBancoOriginal::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                               std::vector<CnabRecordWriter>& ARegistros) {
    // The title's Informativo becomes message records after its detail, with removeAccents handed
    // over as the text conversion.
    fibra::acrescentarMensagem(ARegistros, ASequencial, ATitulo->Informativo, 0, &removeAccents);
}

void TRUVeBancoOriginal::ConferirCedenteRetorno(const CnabRecordReader& AHeader,
                                                const CnabRecordReader& APrimeiro) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString cnpj = APrimeiro.trimmed("inscricao");
    // Reads the same line again through a layout that splits the company code, keeping its line
    // number so that errors still point at the right place.
    const QString operacao =
        CnabRecordReader(original::retornoDetalhe400Operacao(), APrimeiro.line(), APrimeiro.lineNumber())
            .trimmed("operacao");
    // When the account is taken from the file there is nothing to compare, so the method leaves
    // before the checks.
    if (comp->LeCedenteRetorno) {
        cedente->SetCNPJCPF(cnpj);
        cedente->Nome = AHeader.trimmed("nomeEmpresa");
        cedente->Operacao = operacao;
        return;
    }
    // Compares by digits alone, since the file's fixed-width fields and the configured values may
    // differ in punctuation and leading zeros: "0012.345" and "12345" match. A value of zeros only
    // becomes empty and equals an empty one.
    const auto semZeros = [](const QString& s) {
        QString d = onlyDigits(s);
        while (d.startsWith(QLatin1Char('0')))
            d.remove(0, 1);
        return d;
    };
    if (semZeros(cnpj) != semZeros(cedente->CNPJCPF()))
        throw ECnabCampoInvalido::OutraConta(
            APrimeiro.lineNumber(), QStringLiteral("CNPJ/CPF do beneficiário"), cnpj,
            QStringLiteral("não é o do cedente da conta escolhida (%1)").arg(cedente->CNPJCPF()));
    if (semZeros(operacao) != semZeros(cedente->Operacao))
        throw ECnabCampoInvalido::OutraConta(
            APrimeiro.lineNumber(), QStringLiteral("operação do beneficiário"), operacao,
            QStringLiteral("não é a da conta escolhida (%1)").arg(cedente->Operacao));
}

// Banco Industrial do Brasil.

TRUVeBancoIndustrialBrasil::TRUVeBancoIndustrialBrasil(TRUVeBanco* AOwner)
    : TRUVeBancoOriginalFamilia(AOwner) {
    // Unlike Banco Original's table this one has no fallback code; "99" is reached through its own
    // row, OUT.
    static const std::vector<EspecieDocumento> siglas = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"},
                                                         {"LC", "04"}, {"RC", "05"}, {"AS", "08"},
                                                         {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};
    static const TabelaEspecies especies{.linhas = siglas};
    fpEspecies240 = fpEspecies400 = &especies;
    fpMovimentos400 = &movimentos::naoProtestar400();
    Identificar({.numero = 604, .digito = 1, .nome = "BCO INDUSTRIAL"});
    fpRecusaRemessa240 =
        QStringLiteral("O Banco Industrial do Brasil recebe remessas somente no layout CNAB 400.");
}

QString TRUVeBancoIndustrialBrasil::CodigoCarteira(TRUVeTitulo* ATitulo) {
    // "D" and "4" become 110 and "6" becomes 121; a wallet already stored as 110 or 121 passes
    // unchanged.
    const QString& c = ATitulo->Carteira();
    if (c == QLatin1String("D") || c == QLatin1String("4"))
        return QStringLiteral("110");
    if (c == QLatin1String("6"))
        return QStringLiteral("121");
    return c;
}

QString TRUVeBancoIndustrialBrasil::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    // The stored wallet is compared, not the mapped one, so "4" or "6" is refused here although
    // CodigoCarteira accepts them.
    if (RUVeTitulo->Carteira() != QLatin1String("121") && RUVeTitulo->Carteira() != QLatin1String("110"))
        throw ERUVeBoleto(QStringLiteral("Carteira Inválida.\r\nUtilize \"121 ou 110\""));
    return TRUVeBancoOriginalFamilia::MontarCampoNossoNumero(RUVeTitulo);
}

QString TRUVeBancoIndustrialBrasil::CodigoEmpresa() {
    // The configured code is used whole, and ConferirCedenteRetorno compares the same field of the
    // return with it.
    return boleto()->Cedente()->CodigoCedente;
}

QString TRUVeBancoIndustrialBrasil::CodigoMulta(TRUVeTitulo* ATitulo) {
    return TRUVeBancoOriginalFamilia::CodigoMulta(ATitulo);
}

qint64 TRUVeBancoIndustrialBrasil::ValorMulta(TRUVeTitulo* ATitulo) {
    // A fixed fine is its amount in cents; a percentage has four decimals.
    const QString codigo = CodigoMulta(ATitulo);
    // A fixed fine of 2.50 gives 250, while 2.5 percent gives 25000 in the branch below.
    if (codigo == QLatin1String("1"))
        return qint64(std::nearbyint(ATitulo->PercentualMulta * 100.0));
    if (codigo == QLatin1String("2"))
        return qint64(std::nearbyint(ATitulo->PercentualMulta * 10000.0));
    return 0;
}

void TRUVeBancoIndustrialBrasil::PreencherTransacao(TRUVeTitulo* ATitulo,
                                                    talvex::bankslip::CnabRecordWriter& w) {
    const TRUVeSacadoAvalista& a = ATitulo->Sacado().SacadoAvalista;
    // A guarantor with a tax id takes the assignor's place in these two fields, under types 03 and
    // 04 instead of 01 and 02. Without one, the values set by CompletarDetalhe400 stay.
    if (!a.CNPJCPF.isEmpty())
        w.set("tipoInscricao", a.Pessoa == TRUVePessoa::pFisica ? "03" : "04").set("inscricao", a.CNPJCPF);
    bool ok = false;
    const qint64 carteira = textToInteger(ATitulo->Carteira(), ok);
    // Goes the opposite way to CodigoCarteira: 110 is written as "4" and 121 as "6". Any other
    // number, or a text that is no number, gives "0".
    const char* codigo = !ok                                ? "0"
                         : carteira == 4 || carteira == 110 ? "4"
                         : carteira == 6 || carteira == 121 ? "6"
                                                            : "0";
    // The movement comes from the title's occurrence, so this bank's file can carry more than new
    // entries.
    w.set("emissao", codigo)
        .set("ocorrencia", DefineMovimento400(ATitulo))
        .set("documento", ATitulo->NumeroDocumento)
        .setAmount("iof", ATitulo->ValorIOF)
        .set("nomeAvalista", a.NomeAvalista);
}

void TRUVeBancoIndustrialBrasil::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                                       std::vector<CnabRecordWriter>& ARegistros) {
    // The guarantor's records go in before the invoices, with the same 03 or 04 person type as the
    // detail.
    fibra::acrescentarAvalista(
        ARegistros, ASequencial, ATitulo,
        QString::fromLatin1(ATitulo->Sacado().SacadoAvalista.Pessoa == TRUVePessoa::pFisica ? "03" : "04"));
    fibra::acrescentarNotasFiscais(ARegistros, ASequencial, ATitulo);
}

void TRUVeBancoIndustrialBrasil::ConferirCedenteRetorno(const CnabRecordReader& AHeader,
                                                        const CnabRecordReader& APrimeiro) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString codigo = APrimeiro.text("codigoEmpresa");
    if (comp->LeCedenteRetorno) {
        cedente->SetCNPJCPF(APrimeiro.trimmed("inscricao"));
        cedente->Nome = AHeader.trimmed("nomeEmpresa");
        cedente->CodigoCedente = codigo.trimmed();
    }
    // The code is compared as text apart from outer blanks, so leading zeros and letters count
    // here. After the assignor was taken from the file, this compares the code with itself and
    // passes.
    if (cedente->CodigoCedente.trimmed() != codigo.trimmed())
        throw ECnabCampoInvalido::OutraConta(
            APrimeiro.lineNumber(), QStringLiteral("código do beneficiário"), codigo.trimmed(),
            QStringLiteral("não é o da conta escolhida (%1)").arg(cedente->CodigoCedente));
}
