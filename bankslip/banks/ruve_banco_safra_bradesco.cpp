// Safra through Bradesco: title number and digit, barcode, printed fields, the CNAB 400 remittance, its code
// tables and the return reader. A return is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_safra_bradesco.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_safra_bradesco_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

// Issues slips numbered Bradesco's way and exchanges CNAB 400 files under Safra's number. The
// constructor hands the base class pointers to static tables of codes, motives and record layouts,
// and the overrides add only what a table cannot express. Wallet, two-digit document year and
// title number form one key, joined afresh by the check digit, the printed number and the
// barcode's free field, so a change to one must be made in the others. On the way out, a title is
// refused before its fields are set in the record. On the way in, the header method settles whose
// file it is, and the detail method then fills one title per record.
TALVEX_BANCO(cobSafraBradesco, TRUVeBancoSafraBradesco);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobSafraBradesco, 0, "02 03 06 07 09 10 11 12 13 14 15 16 19 20 23 40 41 42 43");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Each row ties the bank's code to the program's occurrence and its text. The codes are the same
// nineteen, in the same order, as in the list registered for cobSafraBradesco at the top, so a
// code added here belongs there too.
const std::vector<OcorrenciaRetorno>& sbOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "06-Liquidacao Normal"},
        {7, O::toRetornoLiquidadoParcialmente, "07-Liquidacao Parcial"},
        {9, O::toRetornoBaixaAutomatica, "09-Baixado Automaticamente"},
        {10, O::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instrucoes"},
        {11, O::toRetornoTituloEmSer, "11-Titulos em Ser (Para Arquivo Mensal)"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidacao em Cartorio"},
        {16, O::toRetornoBaixadoFrancoPagamento, "16-Baixado por Entrega Franco de Pagamento"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmacao de Instrucao de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmacao de Instrucao de Sustacao de Protesto"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Titulo Enviado a Cartorio"},
        {40, O::toRetornoBaixaPorProtesto, "40-Baixa de Titulo Protestado"},
        {41, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-Liquidacao de Titulo Baixado"},
        {42, O::toRetornoRetiradoDeCartorio, "42-Titulo Retirado do Cartorio"},
        {43, O::toRetornoDespesasProtesto, "43-Despesa de Cartorio"},
    };
    return t;
}

// Names a title in error messages: its document number, or the bank's title number when that is
// empty.
QString sbTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The members set here hold addresses, so the tables behind them are static: a plain local would
// be gone once the constructor returned. Instances share these tables, which is why they are
// const.
TRUVeBancoSafraBradesco::TRUVeBancoSafraBradesco(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaAlterarUsoEmpresa, 7},
                   {O::toRemessaAlterarSeuNumero, 8},
                   {O::toRemessaNaoProtestar, 10},
                   {O::toRemessaDispensarJuros, 11},
                   {O::toRemessaCobrarJurosMora, 16},
                   {O::toRemessaAlterarValorTitulo, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos400 = &movimentos400;
    // Differs from movimentos400 in two ways: it has no rows for late interest (16) and for a
    // changed title value (31), and it sets escreveCodigos to false. A movement added to one table
    // does not appear in the other.
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaAlterarUsoEmpresa, 7},
                   {O::toRemessaAlterarSeuNumero, 8},
                   {O::toRemessaNaoProtestar, 10},
                   {O::toRemessaDispensarJuros, 11}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    static const TabelaEspecies especies{.comuns = especies::safra400(), .apara = true, .maiusculas = true};
    fpEspecies400 = &especies;
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    // This is the same layout object that LerDetalheRetorno400 passes to conferirCampos, so the
    // fields checked and the fields read come from one definition.
    fpRetornoDetalhe400 = &safrabradesco::retornoDetalhe();
    fpRecusaRetorno240 = QStringLiteral("Não permitido para o layout deste banco.");
    Identificar({.numero = 237, .digito = 2, .nome = "Banco Safra"});
    // The nine digits match the nossoNumero field at position 63 of both the remittance and the
    // return detail. With the two-digit wallet they also fix the free field's length, so a change
    // here shifts the barcode.
    Identificar({.tamanhoNossoNumero = 9, .tamanhoConta = 7, .tamanhoCarteira = 2});
    // The bank is identified as 237, yet return files are recognised by this number:
    // LerHeaderRetorno400 compares it with the bank read from the first line.
    fpNumeroCorrespondente = 422;
    static const Tabelas400 tabelas400{&safrabradesco::header(), &safrabradesco::detalhe(),
                                       &safrabradesco::trailer()};
    fpTabelas400 = &tabelas400;
    // A type the table lacks gives 02 and no text back.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno = {
        .linhas = sbOcorrencias(),
        .codigoFora = "02",
        .descricaoFora = nullptr,
        .descricaoDoCodigo = true,
    };
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    // The same refusals whatever the occurrence; the bank's others, 1 to 99, read by their number.
    static const TabelaMotivos motivosRejeicao = {
        .grupos = {{{},
                    {{1, "Moeda Invalida"},
                     {11, "Nosso Numero Fora da Faixa"},
                     {29, "Nosso Numero Com Digito de Controle Errado"},
                     {44, "Valor do Titulo Nao Numerico ou Zerado"},
                     {86, "Abatimento Maior Que Valor do Titulo"},
                     {115, "Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"}},
                    nullptr,
                    {},
                    {{1, 99}},
                    "%1-Motivo de Rejeicao"}},
        .semMotivo = "%1 - Outros Motivos",
        .formato = "%1-%2",
        .largura = 3,
    };
    fpMotivosRejeicao = &motivosRejeicao;
}

// Gives the last two digits of the document year, so 2024 becomes "24". An invalid date throws
// instead of giving an empty string, which would shorten the free field and change the check digit
// unnoticed.
QString TRUVeBancoSafraBradesco::ano(TRUVeTitulo* RUVeTitulo) const {
    if (!RUVeTitulo->DataDocumento.isValid())
        throw ERUVeBoleto(
            QStringLiteral("Título %1: sem data do documento não há o ano que o campo livre e o "
                           "nosso número do Banco Safra levam.")
                .arg(sbTitulo(RUVeTitulo)));
    return RUVeTitulo->DataDocumento.toString(QStringLiteral("yy"));
}

// The digit depends on the document date as well as the number, so changing that date after a slip
// is printed changes the digit. For wallet 09, year 24 and number 000000001 the input is
// "0924000000001"; its weighted sum is 2 + 20 + 12 + 63 = 97, which leaves 9 when divided by 11.
QString TRUVeBancoSafraBradesco::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 11 over wallet, year and number, weights 2 to 7 from the right; remainder 1 gives "P".
    return DigitoModulo11P(RUVeTitulo->Carteira() + ano(RUVeTitulo) + RUVeTitulo->NossoNumero());
}

QString TRUVeBancoSafraBradesco::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The parts add up to the 25 positions of a barcode's free field: branch 4, wallet 2, year 2,
    // number 9, account 7 and a closing zero. Wallet and number are joined as they stand, so they
    // must already have their full width. The account is cut from the left first: "0001234567"
    // gives "1234567".
    return fitLeft(onlyDigits(c->Agencia()), 4) + RUVeTitulo->Carteira() + ano(RUVeTitulo) +
           RUVeTitulo->NossoNumero() + fitLeft(c->Conta().right(7), 7) + QLatin1Char('0');
}

// Wallet 09, year 24 and number 000000001 print as "09/24 000000001-" followed by the check digit.
// The slash, space and hyphen are for the reader only; neither the digit nor the free field
// includes them.
QString TRUVeBancoSafraBradesco::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira() + QLatin1Char('/') + ano(RUVeTitulo) + QLatin1Char(' ') +
           RUVeTitulo->NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

void TRUVeBancoSafraBradesco::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("codigoEmpresa", c->CodigoCedente).set("nomeEmpresa", c->Nome);
}

// The three checks that can throw here come before the first field is set, so a title refused by
// them leaves none of this method's values in the record.
void TRUVeBancoSafraBradesco::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    QString carteira;
    // This one-digit code for the kind of collection goes to position 108. It is separate from the
    // title's own two-digit wallet, which goes into the number and the barcode.
    if (RUVeTitulo->CaracTitulo == TRUVeCaracTitulo::tcSimples)
        carteira = QStringLiteral("1");
    else if (RUVeTitulo->CaracTitulo == TRUVeCaracTitulo::tcVinculada)
        carteira = QStringLiteral("2");
    else
        throw ERUVeBoleto(QStringLiteral("Título %1: o Banco Safra cobra só títulos de carteira simples ou "
                                         "vinculada.")
                              .arg(sbTitulo(RUVeTitulo)));
    // The species field at position 148 is two characters wide. The code is measured after
    // trimming, so padding alone does not refuse a title, while the message quotes the species as
    // the title holds it.
    if (DefineEspecieDoc(RUVeTitulo).trimmed().size() > 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a espécie \"%2\" não cabe nos dois caracteres do arquivo "
                           "do Banco Safra.")
                .arg(sbTitulo(RUVeTitulo), RUVeTitulo->EspecieDoc));
    // Days are sent only when the second instruction is "10" and the protest date falls after the
    // due date. Due on 10 March with protest on 15 March gives 5; a missing, equal or earlier
    // protest date leaves 0.
    qint64 diasProtesto = 0;
    if (RUVeTitulo->Instrucao2.trimmed().toUpper() == QLatin1String("10") &&
        RUVeTitulo->DataProtesto().isValid() && RUVeTitulo->DataProtesto() > RUVeTitulo->Vencimento())
        diasProtesto = RUVeTitulo->Vencimento().daysTo(RUVeTitulo->DataProtesto());

    // Branch and zip code are filled with zeros on the right, not the left: branch "123" with
    // digit "4" becomes "12340", and zip code "01310" becomes "01310000". leftJustified does not
    // cut here, so a longer value goes on to the writer whole.
    w.set("tipoInscricaoEmpresa", codigoPessoa({"01", "02", "03", "03"}, s.Pessoa))
        .set("codigoEmpresa", c->CodigoCedente)
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .setCount("diasProtesto", diasProtesto)
        .set("carteira", carteira)
        .set("movimento", DefineMovimento400(RUVeTitulo))
        .set("seuNumero", RUVeTitulo->SeuNumero)
        .set("agencia", (c->Agencia() + c->AgenciaDigito).leftJustified(5, QLatin1Char('0')))
        .set("instrucao1", RUVeTitulo->Instrucao1.trimmed())
        .set("instrucao2", RUVeTitulo->Instrucao2.trimmed())
        .setDate("dataMulta", RUVeTitulo->DataMulta)
        .setAmount("multa", (long double)RUVeTitulo->PercentualMulta)
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "03", "03"}, s.Pessoa))
        .set("endereco", s.Logradouro + QLatin1Char(' ') + s.Numero)
        .set("cep", onlyDigits(s.CEP).leftJustified(8, QLatin1Char('0')))
        .set("avalista", s.SacadoAvalista.NomeAvalista)
        .setCount("numeroRemessa", NumeroRemessa400);
}

void TRUVeBancoSafraBradesco::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // value(0) gives an empty string for an empty list, so the bank can be compared before the
    // number of lines is known. The at(0) and at(1) calls further down need a header and at least
    // one more line to be there.
    conferirRetorno400(comp, ARetorno,
                       generic::bancoRetorno400(ARetorno.value(0)) ==
                           fitLeft(QString::number(fpNumeroCorrespondente), 3),
                       Nome());
    const CnabRecordReader header(safrabradesco::retornoHeader(), ARetorno.at(0), 1);
    // Reads the header line a second time through another layout, since positions 27 to 40 are at
    // once branch, account and digit and, taken together, the company code.
    const QString codigoEmpresa =
        CnabRecordReader(safrabradesco::retornoCodigoEmpresa(), ARetorno.at(0), 1).trimmed("codigoEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("contaDigito");
    const QString nomeEmpresa = header.trimmed("nomeEmpresa");
    // The company's registration is taken from the second line of the file, as the header layout
    // has no field for it.
    const CnabRecordReader primeira(generic::inscricaoDetalhe400(), ARetorno.at(1), 2);
    InscricaoRetorno400 inscricao;
    inscricao.pessoaFisica = primeira.text("tipoInscricao") == QLatin1String("01");
    // The field is 14 wide, which fits a company's CNPJ. A person's CPF has 11 digits, so only the
    // last 11 characters are kept and the filling before them is dropped.
    inscricao.inscricao =
        inscricao.pessoaFisica ? primeira.text("inscricao").right(11) : primeira.text("inscricao");

    // Branch and account, and the company code too: a file of another account must not reach these titles.
    ValidarDadosRetorno(agencia, conta);
    // The assignor's code is brought to 14 characters, the width of the header field, before
    // comparing. With LeCedenteRetorno set, the assignor is to be taken from the file, so there is
    // no earlier code to hold it against.
    if (!comp->LeCedenteRetorno && fitLeft(cedente->CodigoCedente, 14) != codigoEmpresa)
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->CodigoCedente);

    // The assignor is changed only from here on, after the bank, account and company code checks,
    // so a file refused by them does not leave it half replaced.
    tomarCedenteRetorno400(comp, header, inscricao, codigoEmpresa, nomeEmpresa);
    if (comp->LeCedenteRetorno) {
        cedente->SetAgencia(agencia);
        cedente->SetConta(conta);
        cedente->ContaDigito = contaDigito;
    }
}

void TRUVeBancoSafraBradesco::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    const CnabRecordLayout& detalhe = safrabradesco::retornoDetalhe();
    // Runs before the first setter, so a record refused here has not yet changed the title.
    conferirCampos(r, detalhe,
                   {"ocorrencia", "dataOcorrencia", "vencimento", "dataCredito", "valor", "despesaCobranca",
                    "outrasDespesas", "iof", "abatimento", "desconto", "valorRecebido", "outrosCreditos",
                    "juros"});
    t->SeuNumero = r.trimmed("seuNumero");
    t->SetNossoNumero(r.text("nossoNumero"));
    // A motive the bank left blank or zero is none; any other is kept as read, with its text.
    const QString lido = r.text("motivo");
    const QString motivo = lido.trimmed();
    bool numerico = false;
    const int codMotivo = int(textToInteger(motivo, numerico));
    // "000" and blanks add nothing. "011" is looked up as 11, and "A12", which is no number, is
    // kept with the general text. Both lists grow in the same step, so a motive and its
    // description share an index.
    if (!motivo.isEmpty() && !(numerico && codMotivo == 0)) {
        t->MotivoRejeicaoComando.append(lido);
        t->DescricaoMotivoRejeicaoComando.append(
            numerico ? CodMotivoRejeicaoToDescricao(O::toRetornoRegistroRecusado, codMotivo)
                     : lido + QStringLiteral(" - Outros Motivos"));
    }
    t->SetCarteira(r.text("carteira"));
    TomarOcorrenciaDoRetorno(t, r);
    t->DataOcorrencia = r.date("dataOcorrencia");
    t->NumeroDocumento = r.trimmed("numeroDocumento");
    // A record without a valid due date leaves the title's own in place. The occurrence date and
    // the title's value, by contrast, are overwritten whatever was read.
    if (const QDate v = r.date("vencimento"); v.isValid())
        t->SetVencimento(v);
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r,
                       {"despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto", "valorRecebido",
                        "juros", "outrosCreditos"});
    // As with the due date, a blank credit date must not erase one the title already has.
    if (const QDate c = r.date("dataCredito"); c.isValid())
        t->DataCredito = c;
}
