// Credisan: identity, number digit, barcode, printed fields, the CNAB 400 remittance and its file name, the
// return reader and the code tables.
#include "bankslip/banks/ruve_banco_credisan.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_credisan_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>
#include <vector>

// Connects bank 89 to its code tables and CNAB 400 layouts, and refuses CNAB 240 in both
// directions. For a remittance, the Completar methods check the title and fill fields by the names
// in the credisan layouts. For a return, LerHeaderRetorno400 must run first: it checks the account
// and sets the limit for the number's length, which LerDetalheRetorno400 relies on and may lower.
// Each detail is read through once for errors before its title is changed.
// CalcularDigitoVerificador serves both the printed number and the remittance.
TALVEX_BANCO(cobBancoCredisan, TRUVeBancoCredisan, 89);

// clang-format off
// 07, 08, 15 and 46: the settlements its reader takes apart.
TALVEX_BANCO_OCORRENCIAS(cobBancoCredisan, 0, "02 03 04 05 06 07 08 09 10 11 12 13 14 15 19 20 21 22 23 24 25 26 27 28 30 46 96 97 98");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Pairs the bank's return codes with the program's occurrences and their texts. Codes 07, 08, 15
// and 46 have no row here, although they are in the registered list above.
const std::vector<OcorrenciaRetorno>& credisanOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, O::toRetornoComandoRecusado, "03-Comando recusado"},
        {4, O::toRetornoTransferenciaCarteiraEntrada, "04-Transferencia de Carteira - Entrada"},
        {5, O::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {9, O::toRetornoBaixaAutomatica, "09-Baixa de Título"},
        {10, O::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, O::toRetornoTituloEmSer, "11-Titulos em Ser"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação de recebimento de instruções para protesto"},
        {20, O::toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, O::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
        {22, O::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
        {23, O::toRetornoEntradaEmCartorio, "23-Encaminhamento para protesto"},
        {24, O::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, O::toRetornoJurosDispensados, "25-Dispensar Juros"},
        {26, O::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, O::toRetornoConfirmacaoAlteracaoJurosMora, "27-Confirmação de Alteração de Dados"},
        {28, O::toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
        {30, O::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Dados Rejeitada"},
        {96, O::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, O::toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
        {98, O::toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    };
    return t;
}

// These numbers belong to the remittance only and must not be mixed with the return's: 6 asks for
// a new due date here, but reports a normal settlement in a return.
const std::vector<OcorrenciaRemessa>& credisanMovimentos() {
    static const std::vector<OcorrenciaRemessa> t = {
        {O::toRemessaBaixar, 2},
        {O::toRemessaDebitarEmConta, 3},
        {O::toRemessaConcederAbatimento, 4},
        {O::toRemessaCancelarAbatimento, 5},
        {O::toRemessaAlterarVencimento, 6},
        {O::toRemessaAlterarControleParticipante, 7},
        {O::toRemessaAlterarNumeroControle, 8},
        {O::toRemessaProtestar, 9},
        {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
        {O::toRemessaDispensarJuros, 11},
        {O::toRemessaAlterarNomeEnderecoSacado, 12},
        {O::toRemessaRecusaAlegacaoSacado, 30},
        {O::toRemessaOutrasOcorrencias, 31},
        {O::toRemessaBaixaporPagtoDiretoCedente, 34},
    };
    return t;
}

QString credisanTitulo(TRUVeTitulo* t) {
    // Names the title in error messages: the document number if there is one, otherwise the nosso
    // número.
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

// A rate as the bank takes it: times 10000, rounded, in at most six digits; a rate that needs more is refused
// rather than cut.
qint64 credisanTaxa(TRUVeTitulo* t, double taxa, const char* campo) {
    // A rate of 2.5 becomes 25000, and 1.23456 becomes 12346 after rounding.
    const qint64 digitos = std::llround(taxa * 10000.0);
    // The range is tested after rounding, so 99.9999 passes as 999999 while 99.99996 rounds up to
    // 1000000 and is refused. A seventh digit would not fit the layout's six columns.
    if (digitos < 0 || digitos > 999999)
        throw ERUVeBoleto(QStringLiteral("Título %1: a taxa de %2 %3 não cabe nas 6 posições da Credisan.")
                              .arg(credisanTitulo(t), QString::fromUtf8(campo))
                              .arg(taxa));
    return digitos;
}

// Plain UTF-8 bytes, so the constructor has to convert them with fromUtf8 to keep the accent.
const char* const credisanSem240 = "Não permitido para o layout deste banco.";

const TabelaOcorrenciasRetorno& credisanOcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t{credisanOcorrencias(), O::toTipoOcorrenciaNenhum, "", ""};
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The object keeps pointers to its tables, not copies. That is why those built here are static and
// the others come from functions that return a static by reference.
TRUVeBancoCredisan::TRUVeBancoCredisan(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRetorno = &credisanOcorrenciasRetorno();
    static const TabelaOcorrenciasRemessa remessas{credisanMovimentos()};
    fpOcorrenciasRemessa = &remessas;
    static const std::vector<EspecieDocumento> siglas = {
        {"DR", "06"}, {"WR", "09"}, {"CQ", "10"}, {"TM", "14"}, {"TS", "15"},
        {"FT", "18"}, {"AS", "20"}, {"ME", "21"}, {"PC", "22"}, {"OT", "99"}};
    // Built from siglas, which must therefore be declared first. The bank's own codes are joined
    // to the common CNAB 400 ones, with "00" for a kind outside them.
    static const TabelaEspecies especies{.linhas = siglas, .comuns = especies::brasil400(), .fora = "00"};
    fpEspecies400 = &especies;
    fpRecusaRemessa240 = fpRecusaRetorno240 = QString::fromUtf8(credisanSem240);
    // Each character is a record type of its own: titles come in records of type 1 and of type 7,
    // not 17.
    fpTiposRegistroRetorno400 = fpTiposTituloRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &credisan::retornoDetalhe();
    Identificar({.numero = 89, .digito = 2, .nome = "CREDISANCED"});
    // The account length of 7 is also what LerHeaderRetorno400 measures the file's eight-digit
    // account against.
    Identificar({.tamanhoNossoNumero = 7, .tamanhoConta = 7, .tamanhoCarteira = 1});
    fpPadraoCodigoCedente = "%A-%a/%#C-%c";
    fpCodigosMoraAceitos = QStringLiteral("2");
    static const Tabelas400 tabelas400{&credisan::header(), &credisan::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
}

// For "0000123" the sum is 3×9 + 2×8 + 1×7 = 50, and 50 % 11 gives "6". For "0000006" it is 54,
// whose remainder 10 gives "X". The result is therefore text and can't be treated as a number.
QString TRUVeBancoCredisan::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 9 down to 2 from the right; the remainder itself is the digit, 10 reading "X".
    const int resto = somaPonderada(fitLeft(RUVeTitulo->NossoNumero(), 7), 9, 2) % 11;
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

QString TRUVeBancoCredisan::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    // The wallet is a single character in the settings, but takes two places in print.
    return fitLeft(RUVeTitulo->Carteira(), 2);
}

// For number "0000123" the part after the slash reads "0000123-6".
QString TRUVeBancoCredisan::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return MontarCampoCarteira(RUVeTitulo) + QStringLiteral(" / ") + RUVeTitulo->NossoNumero() +
           QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoCredisan::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The widths 1 + 4 + 2 + 7 + 8 + 3 add up to the 25 characters of the free field. The wallet
    // takes one place here, not the two of the printed form, and the 7-digit number is widened to
    // 8. The instalment is part of the field, so two instalments with the same number still get
    // different barcodes.
    return fitLeft(RUVeTitulo->Carteira().trimmed(), 1) + fitLeft(c->Agencia().trimmed(), 4) +
           fitLeft(c->Modalidade.trimmed(), 2) + fitLeft(c->Conta().trimmed(), 7) +
           fitLeft(RUVeTitulo->NossoNumero(), 8) + fitLeft(QString::number(RUVeTitulo->Parcela()), 3);
}

QString TRUVeBancoCredisan::CalcularNomeArquivoRemessa() {
    const TRUVeCedente* c = boleto()->Cedente();
    // Nine places of account, one of digit and eight of date make a stem of 18 characters before
    // ".REM". The day comes from the boleto's own clock, not directly from the system's.
    return NomeArquivoRemessaDoDia(fitLeft(c->Conta(), 9) + fitLeft(c->ContaDigito, 1) +
                                       boleto()->Now().date().toString(QStringLiteral("ddMMyyyy")),
                                   QStringLiteral(".REM"), 1, FDigitosSequencialArquivoRemessa, -1, true);
}

void TRUVeBancoCredisan::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The header layout takes agency and digits as plain text, so they are cut to their widths
    // here: the last four characters of the agency and the first of each digit.
    w.set("agencia", c->Agencia().right(4))
        .set("agenciaDigito", fitLeft(c->AgenciaDigito.left(1), 1))
        .set("conta", c->Conta())
        .set("contaDigito", fitLeft(c->ContaDigito.left(1), 1))
        .set("convenio", c->Convenio.trimmed());
}

// The three refusals come before the first field is written. A rate too large for its columns is
// found later, when credisanTaxa throws in the middle of the chain.
void TRUVeBancoCredisan::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    // Only a monthly interest rate and a percentage fine: what a title asks otherwise is refused.
    if (t->ValorMoraJuros > 0 && t->CodigoMoraJuros != TRUVeCodigoJuros::cjIsento &&
        t->CodigoMoraJuros != TRUVeCodigoJuros::cjTaxaMensal)
        throw ERUVeBoleto(QStringLiteral("Permitido somente Taxa Juros Mensal"));
    if (t->PercentualMulta > 0 && t->CodigoMulta != TRUVeCodigoMulta::cmIsento &&
        t->CodigoMulta != TRUVeCodigoMulta::cmPercentual)
        throw ERUVeBoleto(QStringLiteral("Permitido somente Taxa (Percentual) Multa Mensal"));
    // Unlike the two tests above, this one looks at no amount: a title marked with a fixed fine is
    // refused even when its percentage is zero.
    if (t->MultaValorFixo)
        throw ERUVeBoleto(QStringLiteral("Permitido somente Taxa Multa Mensal"));
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // Decides three fields that must agree. When the client issues the slip, the number and its
    // digit are sent with "109"; in every other case both are sent empty with "112".
    const bool clienteEmite = c->ResponEmissao == TRUVeResponEmissao::tbCliEmite;
    // A discount needs both an amount and a real date. An unset QDate sorts before any valid one,
    // so it fails the comparison too, as does 1 January 2000 itself.
    const bool desconto = t->ValorDesconto > Currency(0) && t->DataDesconto > QDate(2000, 1, 1);

    // Only the first line of the title's message is sent, and it takes precedence over the
    // guarantor. Testing the joined text also protects first(), which must not be called on an
    // empty list. The cuts fill the 40 columns exactly when the tax id is bare digits: 21 + 5 + 14
    // for a company, 25 + 4 + 11 for a person.
    QString mensagem;
    if (!t->Mensagem.join(QString()).isEmpty())
        mensagem = t->Mensagem.first();
    else if (!a.CNPJCPF.isEmpty())
        mensagem = a.Pessoa == TRUVePessoa::pJuridica
                       ? cnabNameText(a.NomeAvalista).left(21) + QStringLiteral(" CNPJ") + a.CNPJCPF
                       : cnabNameText(a.NomeAvalista).left(25) + QStringLiteral(" CPF") + a.CNPJCPF;

    // The "A" mark depends only on the guarantor's tax id, so it is sent even when the title's own
    // message has taken the place of the name. In "dias", a positive number of negativação days
    // wins over the protest days, as there is one column pair for both.
    w.set("agencia", c->Agencia())
        .set("agenciaDigito", c->AgenciaDigito)
        .set("conta", c->Conta())
        .set("contaDigito", c->ContaDigito)
        .set("convenio", c->Convenio.trimmed())
        .set("nossoNumero", clienteEmite ? t->NossoNumero() : QString())
        .set("digito", clienteEmite ? CalcularDigitoVerificador(t) : QString())
        .setCount("parcela", t->Parcela())
        .set("avalista", a.CNPJCPF.isEmpty() ? "" : "A")
        .set("carteiraEmissao", clienteEmite ? "109" : "112")
        .set("agenciaCobradora", c->Agencia())
        .set("instrucao1", t->Instrucao1)
        .set("instrucao2", t->Instrucao2)
        .setCount("juros", credisanTaxa(t, t->ValorMoraJuros, "juros"))
        .setCount("multa", credisanTaxa(t, t->PercentualMulta, "multa"))
        .setDate("dataDesconto", desconto ? t->DataDesconto : QDate())
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "00", "00"}, s.Pessoa))
        .set("endereco", s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                             QStringLiteral(", ") + s.Complemento.trimmed())
        .set("bairro", s.Bairro.trimmed())
        .set("cep", onlyDigits(s.CEP))
        .set("cidade", s.Cidade.trimmed())
        .set("mensagem", mensagem)
        .setCount("dias", t->DiasDeNegativacao() > 0 ? t->DiasDeNegativacao() : t->DiasDeProtesto());
}

void TRUVeBancoCredisan::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // Raised from the 7 digits of the constructor to the 11 columns that the return gives the
    // number.
    fpTamanhoMaximoNossoNum = 11;
    const CnabRecordReader header = HeaderDoRetorno(credisan::retornoHeader(), ARetorno);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    // The account is checked before anything changes; the file writes it in eight digits, one zero more
    // than the account holds.
    const qsizetype excesso = conta.size() - fpTamanhoConta;
    // The file's "01234567" has one character more than 7, and it is a zero, so "1234567" is
    // checked. "11234567" goes to the check whole, since cutting its first digit could make
    // another account look like this one.
    const bool zerosAMais = excesso > 0 && conta.left(excesso) == QString(excesso, QLatin1Char('0'));
    ValidarDadosRetorno(agencia, zerosAMais ? conta.right(fpTamanhoConta) : conta);
    // Number and date are read before TomarArquivoDoRetorno, so that a value that can't be read
    // stops the file before either is taken.
    const int numeroArquivo = int(header.integer("numeroArquivo"));
    const QDate dataArquivo = header.date("dataArquivo");

    // The file's date and number are taken on every read, the assignor's data only when
    // LeCedenteRetorno is set. The nullopt entries are items not taken from this header.
    TomarArquivoDoRetorno({dataArquivo, numeroArquivo});
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), std::nullopt, agencia,
                               header.text("agenciaDigito"), conta, header.text("contaDigito"), std::nullopt,
                               header.text("convenio")});
}

void TRUVeBancoCredisan::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    // Every value is read before the title takes any, so that one that cannot be read stops the file
    // in the bank's order.
    r.integer("ocorrencia");
    r.date("dataOcorrencia");
    r.date("vencimento");
    r.date("dataCredito");
    // These results are dropped: the calls matter only for their failure. The list must match the
    // amounts taken below; one missing here could fail with the title already half changed.
    for (const char* id : {"valor", "despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto",
                           "valorRecebido", "juros", "outrosCreditos"})
        r.currency(id);
    const QString nosso = r.trimmed("nossoNumero");
    // If dropping the non-digits shortens the text, it held something else. An empty number
    // passes, as both sizes are 0.
    if (onlyDigits(nosso).size() != nosso.size())
        throw ERUVeBoleto(QStringLiteral("Arquivo de retorno %1, linha %2, posições 63 a 73: o nosso número "
                                         "\"%3\" não é um número.\r\nNada do arquivo foi lido nem lançado.")
                              .arg(comp->NomeArqRetorno)
                              .arg(r.lineNumber())
                              .arg(nosso));
    t->SeuNumero = r.text("seuNumero");
    t->NumeroDocumento = r.text("numeroDocumento");
    // The occurrence comes first because the settlement and the reason both depend on the code it
    // returns.
    const int codigo = TomarOcorrenciaDoRetorno(t, r);
    TomarLiquidacaoDoRetorno400(t, codigo, r.text("ocorrencia"));
    // The reason columns are taken only for these codes; with 12, for example, they are ignored.
    if ((codigo >= 2 && codigo <= 10) || codigo == 85 || codigo == 86)
        TomarMotivoDoRetorno(t, r.text("motivo"), MotivoRetorno::Texto);
    t->DataOcorrencia = r.date("dataOcorrencia");
    // A record without a valid due date leaves the title's own in place; the credit date below
    // follows the same rule.
    if (r.date("vencimento").isValid())
        t->SetVencimento(r.date("vencimento"));
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r,
                       {"despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto", "valorRecebido",
                        "juros", "outrosCreditos"});
    t->SetCarteira(r.text("carteira"));
    if (comp->LerNossoNumeroCompleto) {
        // The limit is lowered before the setter runs, to match the ten characters kept. The cut
        // comes before the trim so that it counts columns: "00001234567" gives "0000123456".
        fpTamanhoMaximoNossoNum = 10;
        t->SetNossoNumero(r.text("nossoNumero").left(10).trimmed());
    } else {
        // Here all 11 columns are taken, under the limit set by LerHeaderRetorno400.
        t->SetNossoNumero(r.trimmed("nossoNumero"));
    }
    if (r.date("dataCredito").isValid())
        t->DataCredito = r.date("dataCredito");
}
