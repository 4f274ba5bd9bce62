// Banco ABC Brasil: identity, title number digit, barcode, printed fields and
// both remittances.
#include "bankslip/banks/ruve_banco_abc_brasil.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_abc_brasil_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>
#include <vector>

// Supplies what one bank changes in bankslips and in both remittance layouts, over the shared base
// class. The constructor hands the base class pointers to static record tables and movement codes;
// the Completar and Seguintes methods then fill the fields that depend on the assignor or the
// title, and add records after the standard ones. The check digit is computed in one place and
// reused by the printed number, segment P and the CNAB 400 detail, so the three agree. A title
// whose codes the layout can't express stops the remittance with ERUVeBoleto.
TALVEX_BANCO(cobBancoABCBrasil, TRUVeBancoABCBrasil, 246);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoABCBrasil, 400, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 26 27 28 29 30 51 52 53 94 96 98");
// The two layouts don't share one list: 35, 36 and 37 are only in this one, 51 and 52 only in the
// 400 one.
TALVEX_BANCO_OCORRENCIAS(cobBancoABCBrasil, 240, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 26 27 28 29 30 35 36 37 53 94 96 98");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Names a title in error messages by its document number, or by its bank number when that is
// empty.
QString abcTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

// The collection kind of a title and its place among the lot's totals; a kind
// the bank does not list goes as simple collection.
int abcCobranca(TRUVeCaracTitulo c) {
    // The result is an index, not a bank code: it picks the row of abcCodigoCobranca and the place
    // in the batch totals, so the numbering must stay 0 to 3 without gaps.
    switch (c) {
    case TRUVeCaracTitulo::tcVinculada:
        return 1;
    case TRUVeCaracTitulo::tcCaucionada:
        return 2;
    case TRUVeCaracTitulo::tcDescontada:
        return 3;
    default:
        return 0;
    }
}

// Ordered by the result of abcCobranca: a tcVinculada title gives index 1 and so code "5", a
// tcDescontada one index 3 and code "4". Reordering one without the other writes the wrong code in
// segment P.
const char* const abcCodigoCobranca[] = {"1", "5", "3", "4"};

QString abcEspecie400(TRUVeTitulo* t) {
    static const struct {
        const char* sigla;
        const char* codigo;
    } tabela[] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"},
                  {"AS", "08"}, {"DS", "12"}, {"CC", "31"},  {"OUT", "99"}};
    // The kind must match exactly, with no trimming or change of case, so "dm" is refused where
    // "DM" gives "01".
    for (const auto& r : tabela)
        if (t->EspecieDoc == QLatin1String(r.sigla))
            return QString::fromLatin1(r.codigo);
    throw ERUVeBoleto(QStringLiteral("Título %1: a espécie \"%2\" não tem código "
                                     "no ABC Brasil (DM, NP, CHQ, LC, RC, "
                                     "AS, DS, CC ou OUT).")
                          .arg(abcTitulo(t), t->EspecieDoc));
}

// Parts are joined untrimmed, so an empty number leaves two spaces in a row. Serves the payer and
// the guarantor of the CNAB 400 records; segment Q builds its own text.
QString abcEndereco(const QString& logradouro, const QString& numero, const QString& complemento) {
    return logradouro + QLatin1Char(' ') + numero + QLatin1Char(' ') + complemento;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoABCBrasil::TRUVeBancoABCBrasil(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // Static because the base class member keeps only its address, which must outlive the
    // constructor; the same holds for the two sets of record tables below.
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaConcederDesconto, 7},
                   {O::toRemessaCancelarDesconto, 8},
                   {O::toRemessaSustarProtestoBaixarTitulo, 10},
                   {O::toRemessaSustarProtestoManterCarteira, 11},
                   {O::toRemessaRecusaAlegacaoSacado, 30}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    fpMovimentos400 = &movimentos::naoProtestar400();
    // Naming a detail table is what selects the bank's own CNAB 400 return reader instead of the
    // generic one.
    fpRetornoDetalhe400 = &abcBrasil::retornoDetalhe400();
    fpRetornoSegmentoT240 = &abcBrasil::retornoSegmentoT();
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Valores;
    // The number repeats the 246 of the registration at the top; the two must stay equal.
    Identificar({.numero = 246, .digito = 2, .nome = "ABC Brasil", .tamanhoConta = 8});
    Identificar({.tamanhoCarteira = 3});
    static const Tabelas400 tabelas400{&abcBrasil::header400(), &abcBrasil::detalhe400(),
                                       &abcBrasil::trailer400()};
    fpTabelas400 = &tabelas400;
    fpLocalPagamento = QStringLiteral("Pagavel em toda rede bancaria");
    // Filled by position, so the order must follow the fields of TabelasRemessa240: every entry is
    // a pointer of the same type, and a swap would compile unnoticed. The remaining options keep
    // their defaults.
    static const Tabelas240 tabelas240{&abcBrasil::headerArquivo(), &abcBrasil::headerLote(),
                                       &abcBrasil::segmentoP(),     &abcBrasil::segmentoQ(),
                                       &abcBrasil::segmentoR(),     &abcBrasil::trailerLote(),
                                       &abcBrasil::trailerArquivo()};
    fpTabelas240 = &tabelas240;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaDigitoCodigo;
}

QString TRUVeBancoABCBrasil::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 10 over agency, wallet and number, weights 2, 1 from the right.
    const QString numero = fitLeft(boleto()->Cedente()->Agencia(), 4) + fitLeft(RUVeTitulo->Carteira(), 3) +
                           fitLeft(RUVeTitulo->NossoNumero(), 10);
    // Fixed widths of 4, 3 and 10 keep each digit on its own weight. Agency 0001, wallet 110 and
    // number 0000000123 give 6 + 2 + 2 from the number, 1 + 2 from the wallet and 1 from the
    // agency: 14, so the digit is 6.
    return modulus10Digit(numero);
}

QString TRUVeBancoABCBrasil::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    return CampoLivreOperacao(RUVeTitulo, RUVeTitulo->Carteira());
}

QString TRUVeBancoABCBrasil::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Agency 0001 with digit 9, wallet 110 and number 123 print as "00019/110/0000000123-6".
    // Agency and wallet appear as stored, while the digit is computed from their fitted forms.
    return c->Agencia() + c->AgenciaDigito + QLatin1Char('/') + RUVeTitulo->Carteira() + QLatin1Char('/') +
           fitLeft(RUVeTitulo->NossoNumero(), 10) + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

void TRUVeBancoABCBrasil::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    AArquivo.set("convenio2", boleto()->Cedente()->Convenio);
    ALote.set("convenio2", boleto()->Cedente()->Convenio);
}

// Both instruction codes are checked before the first field is set, so a refused title leaves P
// and Q untouched. Segment R gets nothing here beyond its table.
void TRUVeBancoABCBrasil::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                                Registro240*) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const QString digito = CalcularDigitoVerificador(t);
    const int cobranca = abcCobranca(t->CaracTitulo);

    const bool juros = t->ValorMoraJuros > 0;
    // Needs both an amount and a valid date; lacking either, the discount code is "0".
    const bool desconto = t->ValorDesconto > Currency(0) && t->DataDesconto.isValid();

    // The instructions are read trimmed; the title keeps them as they were.
    QString protesto = t->Instrucao1.trimmed();
    QString baixa = t->Instrucao2.trimmed();
    qint64 diasProtesto = 0;
    // The first instruction counts only when the protest date is later than the due date; empty,
    // it becomes "1". A due date of the 10th and a protest date of the 15th give 5 days, and the
    // strict comparison keeps the count at 1 or more.
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        if (protesto.isEmpty())
            protesto = QStringLiteral("1");
        else if (!QStringList{"0", "1", "2", "3", "9"}.contains(protesto))
            throw ERUVeBoleto(QStringLiteral("Título %1: código de protesto \"%2\" informado incorretamente "
                                             "(0, 1, 2, 3 ou 9).")
                                  .arg(abcTitulo(t), protesto));
        diasProtesto = t->Vencimento().daysTo(t->DataProtesto());
    } else {
        // Without a later protest date, whatever the title's instruction says is replaced
        // unchecked by "3", with zero days.
        protesto = QStringLiteral("3");
    }
    // Unlike the protest code, this one is checked even when the title has no write-off date.
    if (baixa.isEmpty())
        baixa = QStringLiteral("2");
    else if (!QStringList{"1", "2", "3"}.contains(baixa))
        throw ERUVeBoleto(QStringLiteral("Título %1: código de baixa/devolução "
                                         "\"%2\" informado incorretamente "
                                         "(1, 2 ou 3).")
                              .arg(abcTitulo(t), baixa));
    const qint64 diasBaixa = t->DataBaixa.isValid() ? std::abs(t->Vencimento().daysTo(t->DataBaixa)) : 0;
    const bool semAvalista = s.SacadoAvalista.CNPJCPF.isEmpty();

    // The field named "carteira" takes the collection code chosen by abcCobranca, not the title's
    // Carteira().
    p.set("convenio", c->Convenio)
        .set("modalidade", fitLeft(c->Modalidade, 3))
        .set("nossoNumero", t->NossoNumero())
        .set("digito", digito)
        .set("carteira", abcCodigoCobranca[cobranca])
        .set("distribuicao", c->IdentDistribuicao == TRUVeIdentDistribuicao::tbBancoDistribui ? "1" : "2")
        .set("numeroDocumento", t->SeuNumero.left(15))
        .set("aceite", t->Aceite == TRUVeAceiteTitulo::atSim ? "S" : "N")
        .set("codigoMora", juros ? "1" : "3")
        .set("codigoDesconto", desconto ? "1" : "0")
        .setAmount("desconto", t->ValorDesconto)
        .set("usoEmpresa", t->NossoNumero() + digito)
        .set("codigoProtesto", protesto)
        .setCount("diasProtesto", diasProtesto)
        .set("codigoBaixa", baixa)
        .setCount("diasBaixa", diasBaixa);

    // Punctuation is removed first so the digits fall on the table's positions: "12345-678" is
    // written as "12345" and "678".
    const CnabPartesValor cep(cnabPartesCep(), onlyDigits(s.CEP));
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, s.Pessoa))
        .set("nome", s.NomeSacado.trimmed())
        .set("endereco",
             (s.Logradouro.trimmed() + QLatin1Char(' ') + s.Numero.trimmed() + s.Complemento.trimmed())
                 .trimmed())
        .set("bairro", s.Bairro.trimmed())
        .set("cep", fitLeft(cep.text("cep"), 5) + fitLeft(cep.text("sufixo"), 3))
        .set("cidade", s.Cidade.trimmed())
        .set("tipoInscricaoAvalista",
             semAvalista ? QStringLiteral("0") : codigoPessoa(pessoasUmDoisNove, s.SacadoAvalista.Pessoa));
}

void TRUVeBancoABCBrasil::SegmentosSeguintes240(TRUVeTitulo* t, const QString& AMovimento, int ASequencial,
                                                std::vector<Registro240>& ASegmentos) {
    // Each line is padded or cut to exactly 70 characters, so the second starts at the 71st even
    // when the first is short or absent.
    const QString mensagem = t->Mensagem.value(0).leftJustified(70, QLatin1Char(' '), true) +
                             t->Mensagem.value(1).leftJustified(70, QLatin1Char(' '), true);
    CnabRecordWriter m = SegmentoS240(abcBrasil::segmentoS(), AMovimento, ASequencial, QStringView());
    m.set("mensagem", mensagem);
    ASegmentos.push_back(m);
    // Segment S is written for every title that reaches this hook, so the invoice segment takes
    // the next number.
    if (t->ListaDadosNFe().Count() > 0)
        ASegmentos.push_back(SegmentoYNotas240(abcBrasil::segmentoY52(), t, AMovimento, ASequencial + 1));
}

void TRUVeBancoABCBrasil::CompletarTrailers240(Registro240& ALote, Registro240&) {
    // Grouping by the same index that chose the code in segment P keeps the totals in step with
    // the titles.
    TotaisPorCobranca240(ALote, [](TRUVeTitulo* t) { return abcCobranca(t->CaracTitulo); });
}

void TRUVeBancoABCBrasil::CompletarHeader400(CnabRecordWriter& w) {
    w.set("codigoTransmissao", boleto()->Cedente()->CodigoTransmissao);
}

void TRUVeBancoABCBrasil::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    const bool avalista = !a.CNPJCPF.isEmpty();

    QString codigoMulta = QStringLiteral("0");
    qint64 multa = 0;
    // A fixed fine is still derived from the percentage: 2% of 150.00 is 2 * 15000 / 100 = 300
    // cents. Otherwise the percentage itself goes with four decimals, 2% as 20000. The flag is
    // tested first, so it wins when both apply.
    if (t->MultaValorFixo) {
        codigoMulta = QStringLiteral("1");
        multa = qint64(
            std::llrint((long double)t->PercentualMulta * currencyToCents(t->ValorDocumento()) / 100.0L));
    } else if (t->PercentualMulta > 0) {
        codigoMulta = QStringLiteral("2");
        multa = qint64(std::llrint((long double)t->PercentualMulta * 10000.0L));
    }
    bool ok = false;
    // Compared as a number, so "004" and "4" are the same wallet. Text that isn't a number, or any
    // other wallet, is written as "0".
    const int numeroCarteira = t->Carteira().trimmed().toInt(&ok);
    const char* carteira = !ok                                            ? "0"
                           : numeroCarteira == 4 || numeroCarteira == 110 ? "4"
                           : numeroCarteira == 6 || numeroCarteira == 121 ? "6"
                                                                          : "0";
    // Days set on the title take precedence; the dates serve only when these are zero. A protest
    // date before the due date gives a negative count, written below as instruction "10" with zero
    // days.
    qint64 diasProtesto = t->DiasDeProtesto();
    if (diasProtesto == 0 && t->DataProtesto().isValid())
        diasProtesto = t->Vencimento().daysTo(t->DataProtesto());

    // A guarantor with a tax id takes the assignor's place here, under kinds "03" and "04" instead
    // of "01" and "02".
    w.set("tipoInscricao", avalista ? (a.Pessoa == TRUVePessoa::pFisica ? "03" : "04")
                                    : (c->TipoInscricao == TRUVePessoaCedente::pFisica ? "01" : "02"))
        .set("inscricao", avalista ? a.CNPJCPF : c->CNPJCPF())
        .set("codigoTransmissao", c->CodigoTransmissao)
        .set("nossoNumero", t->NossoNumero())
        .set("digito", CalcularDigitoVerificador(t))
        .set("codigoMulta", codigoMulta)
        .setCount("multa", multa)
        .set("diasMulta", multa > 0 ? "01" : "00")
        .set("carteira", carteira)
        .set("especie", abcEspecie400(t))
        .set("instrucao1", diasProtesto > 0 ? "00" : "10")
        .set("tipoInscricaoSacado", s.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("endereco", abcEndereco(s.Logradouro, s.Numero, s.Complemento))
        .set("avalista", a.NomeAvalista)
        .setCount("diasProtesto", diasProtesto > 0 ? diasProtesto : 0);
}

void TRUVeBancoABCBrasil::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                std::vector<CnabRecordWriter>& registros) {
    const TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
    // Starts one below so that each ++seq yields the number of the record being written. From 3, a
    // guarantor record takes 3, the message 4 and the invoices start at 5; without a guarantor the
    // message takes 3.
    qsizetype seq = ASequencial - 1;
    if (!a.CNPJCPF.isEmpty()) {
        CnabRecordWriter v(abcBrasil::avalista400());
        v.set("tipoInscricao", a.Pessoa == TRUVePessoa::pFisica ? "03" : "04")
            .set("inscricao", a.CNPJCPF)
            .set("endereco", abcEndereco(a.Logradouro, a.Numero, a.Complemento))
            .set("bairro", a.Bairro)
            .set("cep", a.CEP)
            .set("cidade", a.Cidade)
            .set("uf", a.UF)
            .setCount("sequencial", ++seq);
        registros.push_back(v);
    }
    // Joining the lines makes a list of empty strings count as empty. Informativo wins whenever it
    // has text, the two are never mixed, and with both empty no message record is written.
    const QStringList& fonte = t->Informativo.join(QString()).isEmpty() ? t->Mensagem : t->Informativo;
    if (!fonte.join(QString()).isEmpty()) {
        CnabRecordWriter m(abcBrasil::mensagem400());
        cnabLinhas(m, {"mensagem1", "mensagem2", "mensagem3", "mensagem4", "mensagem5"}, fonte, 0,
                   &removeAccents);
        m.setCount("sequencial", ++seq);
        registros.push_back(m);
    }
    // seq isn't advanced past the invoice records, so a record added after them would have to
    // count them first.
    for (const CnabRecordWriter& n : cnabNotasFiscais400(abcBrasil::notasFiscais400(), t, seq + 1))
        registros.push_back(n);
}
