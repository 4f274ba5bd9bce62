// Banco Daycoval: title number and digit, barcode, printed fields, the CNAB 400 remittance with its message
// and invoice records, its file name, code tables and the return reader. A return is read whole before
// anything of it is applied.
#include "bankslip/banks/ruve_banco_daycoval.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_daycoval_records.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <QSet>
#include <vector>

// Sets up bank 707 by handing the base class pointers to static tables and overriding the steps
// where its slip, remittance and return differ. In a remittance the header, the detail and the
// records after it are filled from the account and the title, and a title the record cannot carry
// stops with an exception. In a return, LerHeaderRetorno400 checks the file and leaves in
// m_retornoNossoNumero the layout that LerDetalheRetorno400 then dereferences, so the header has
// to be read before any detail. Reason codes are turned into text according to the occurrence
// already stored in the title.
TALVEX_BANCO(cobDaycoval, TRUVeBancoDaycoval, 707);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobDaycoval, 0, "01 02 03 05 06 08 09 10 12 13 14 15 16 19 20 22 23 24 28 40 43 96 97 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Codes whose type leads back to them and whose text is shown as it stands, number included. A
// type appears here once. The constructor copies these rows and adds the codes without text
// itself, so a code that shares its type with one of these rows belongs there and not here.
const std::vector<OcorrenciaRetorno>& daycovalOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {1, O::toRetornoEntradaConfirmadaNaCip, "01 Entrada Confirmada na CIP"},
        {2, O::toRetornoRegistroConfirmado, "02 Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03 Entrada Rejeitada"},
        {5, O::toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"},
        {6, O::toRetornoLiquidado, "06 Liquidação Normal"},
        {8, O::toRetornoLiquidadoEmCartorio, "08 Liquidação em Cartório"},
        {9, O::toRetornoBaixaAutomatica, "09 Baixa Automática"},
        {10, O::toRetornoBaixaPorTerSidoLiquidado, "10 Baixa pôr ter sido liquidado"},
        {12, O::toRetornoAbatimentoConcedido, "12 Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "13 Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14 Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15 Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16 Instrução Rejeitada"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19 Confirma Recebimento de Ordem de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20 Confirma Recebimento de Ordem de Sustação"},
        {23, O::toRetornoEncaminhadoACartorio, "23 Título enviado para Cartório"},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar,
         "24 Confirma recebimento de ordem de não protestar"},
        {28, O::toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
        {43, O::toRetornoProtestado, "43 Baixado por ter sido protestado"},
    };
    return t;
}

// Reasons for a refused instruction, keyed by the two characters of the file, so the leading zero
// is part of the key. daycovalMotivoRecusa also borrows the texts of 14 and 19 from here; dropping
// either row would leave a refused entry with an empty description.
const QHash<QString, const char*>& daycovalMotivosInstrucao() {
    static const QHash<QString, const char*> t = {
        {QStringLiteral("04"), "04-Data de Vencimento não numérica ou inválida"},
        {QStringLiteral("05"), "05-Data de vencimento inválida ou fora do prazo mínimo"},
        {QStringLiteral("14"), "14-Registro em duplicidade"},
        {QStringLiteral("19"), "19-Data de desconto inválida ou maior que a data de vencimento"},
        {QStringLiteral("20"), "20-Campo livre informado"},
        {QStringLiteral("21"), "21-Título não registrado no sistema"},
        {QStringLiteral("22"), "22-Título baixada ou liquidado"},
        {QStringLiteral("26"), "26-Espécie de documento inválida"},
        {QStringLiteral("27"),
         "27-Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"},
        {QStringLiteral("28"), "28-Título tem instrução de cartório ativa"},
        {QStringLiteral("29"), "29-Título não tem instrução de cartório ativa"},
        {QStringLiteral("30"), "30-Existe instrução de não protestar, ativa para o título"},
        {QStringLiteral("36"), "36-Valor de permanência (mora) não numérico"},
        {QStringLiteral("37"), "37-Título Descontado Instrução não permitida para a carteira"},
        {QStringLiteral("38"), "38-Valor do abatimento não numérico ou maior que a soma do valor do título + "
                               "permanência + multa"},
        {QStringLiteral("39"), "39-Título em cartório"},
        {QStringLiteral("40"), "40-Instrução recusada - cobrança vinculada / caucionada"},
        {QStringLiteral("44"), "44-Título zerado ou em brancos ou não numérico na remessa"},
        {QStringLiteral("99"), "99-Ocorrência desconhecida na remessa"},
    };
    return t;
}

// The refusals of an entry: the bank's own texts where its manual quotes them, the others by their code.
QString daycovalMotivoRecusa(const QString& codigo) {
    static const QHash<QString, const char*> citados = {
        {QStringLiteral("03"), "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
        {QStringLiteral("44"), "44-Título zerado ou em branco; ou não numérico na remessa"},
        {QStringLiteral("54"), "54-Banco informado não é nosso correspondente 140-142"},
        {QStringLiteral("99"), "99-Título não acatado pelo banco – entrar em contato Gerente da conta"},
        {QStringLiteral("DT"), "DT-Nosso Número do Correspondente não deve ser informado"},
        {QStringLiteral("EB"), "EB-HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    };
    // Codes known as refusals of an entry, whether or not they have a text of their own. The set
    // only decides between the general refusal text and "Motivo desconhecido", so a new code with
    // a text in the table above works without being added here.
    static const QSet<QString> codigos = [] {
        QSet<QString> s;
        for (const char* c :
             {"03", "04", "05", "06", "08", "10", "14", "19", "20", "21", "22", "25", "26", "27", "28", "29",
              "30", "36", "37", "38", "39", "42", "43", "44", "46", "51", "52", "53", "54", "55", "56", "57",
              "58", "60", "87", "99", "AA", "AB", "AE", "AG", "AI", "AJ", "AK", "AL", "AU", "AV", "AX", "AY",
              "BC", "BD", "BE", "BF", "BG", "BH", "CB", "CC", "CD", "CE", "CF", "CG", "CH", "CJ", "CK", "CS",
              "CT", "DA", "DB", "DC", "DD", "DE", "DG", "DH", "DI", "DJ", "DM", "DN", "DO", "DP", "DT", "EB"})
            s.insert(QString::fromLatin1(c));
        return s;
    }();
    // The lookup goes from the most specific text to the least. "03" finds its quoted text, "14"
    // takes the one of the instruction table, "05" is merely known and becomes "05-Entrada
    // rejeitada pelo banco", and a code such as "ZZ" becomes "ZZ-Motivo desconhecido". The
    // instruction table is asked for two codes only, because "05" there has a text about due dates
    // that is not given for a refused entry.
    if (const char* d = citados.value(codigo, nullptr))
        return QString::fromUtf8(d);
    if (codigo == QLatin1String("14") || codigo == QLatin1String("19"))
        return QString::fromUtf8(daycovalMotivosInstrucao().value(codigo));
    if (codigos.contains(codigo))
        return codigo + QStringLiteral("-Entrada rejeitada pelo banco");
    return codigo + QStringLiteral("-Motivo desconhecido");
}

// Names the title in error messages by the first of three numbers that is filled in: the document
// number, then SeuNumero, then the title number.
QString daycovalTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
           : !t->SeuNumero.isEmpty()     ? t->SeuNumero
                                         : t->NossoNumero();
}

// Blank, "0" and "00" all mean that no instruction was given, so a zero-filled field does not get
// the title refused. Any other text counts as given, even one the bank would not know.
bool daycovalInstrucaoDada(const QString& instrucao) {
    const QString i = instrucao.trimmed();
    return !i.isEmpty() && i != QLatin1String("0") && i != QLatin1String("00");
}

// What the bank's record has no place for is refused rather than dropped: the bank would collect the title
// without the interest, fine, abatement or protest agreed.
void daycovalRecusarSemLugar(TRUVeTitulo* t) {
    // Pairs each agreed condition with the property name shown to the user. The loop throws at the
    // first row that holds, so a title with both interest and a fine is reported for
    // ValorMoraJuros alone, and the fine only comes up once the interest is gone.
    const struct {
        bool dado;
        const char* campo;
    } campos[] = {
        {t->ValorMoraJuros > 0, "ValorMoraJuros"},
        {t->ValorIOF > Currency(0), "ValorIOF"},
        {t->ValorAbatimento > Currency(0), "ValorAbatimento"},
        {t->ValorDescontoAntDia > Currency(0), "ValorDescontoAntDia"},
        {t->PercentualMulta > 0, "PercentualMulta"},
        {t->DataProtesto().isValid(), "DataProtesto"},
        {daycovalInstrucaoDada(t->Instrucao1), "Instrucao1"},
        {daycovalInstrucaoDada(t->Instrucao2), "Instrucao2"},
    };
    for (const auto& c : campos)
        if (c.dado)
            throw ERUVeBoleto(QStringLiteral("Título %1: o arquivo do Banco Daycoval não tem lugar para %2; "
                                             "o título não foi enviado.")
                                  .arg(daycovalTitulo(t), QString::fromLatin1(c.campo)));
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The base class keeps bare pointers to the tables set here, so each one is static: a plain local
// would be gone when the constructor returns. Being const and shared by every instance, they must
// hold nothing that depends on one account or title.
TRUVeBancoDaycoval::TRUVeBancoDaycoval(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = remessaItau(),
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    static const TabelaEspecies especies{.linhas = {{"DM", "01"}, {"RC", "05"}, {"DS", "12"}, {"OU", "99"}},
                                         .apara = true,
                                         .maiusculas = true};
    fpEspecies400 = &especies;
    // Separate from the table above: that one starts from the rows of remessaItau(), while this
    // one names five movements of the bank's own. Both have the same common rows, so a change in
    // remessaPadrao() reaches the two of them.
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaAlterarUsoEmpresa, 7},
                   {O::toRemessaAlterarSeuNumero, 8},
                   {O::toRemessaNaoProtestar, 10},
                   {O::toRemessaDispensarJuros, 11},
                   {O::toRemessaSustarProtesto, 18}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos400 = &movimentos400;
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpRetornoDetalhe400 = &daycoval::retornoDetalhe();
    Identificar({.numero = 707, .digito = 2, .nome = "Banco Daycoval"});
    Identificar({.tamanhoNossoNumero = 10, .tamanhoAgencia = 4, .tamanhoConta = 7});
    Identificar({.tamanhoCarteira = 3, .tamanhoDocumento = 10});
    static const Tabelas400 tabelas400{&daycoval::header(), &daycoval::detalhe(), &daycoval::trailer()};
    fpTabelas400 = &tabelas400;
    fpLocalPagamento = QStringLiteral("Pagavel em toda rede bancaria");
    // Codes the bank sends without a text of their own: they read as a type but give no code back.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno = [] {
        TabelaOcorrenciasRetorno r{.linhas = daycovalOcorrencias(),
                                   .codigoFora = "02",
                                   .tipoSoComDescricao = true,
                                   .descricaoDoCodigo = true};
        // 22 reads as the same type as 05, and 40 and 96 to 99 as the same type as 28. They are
        // added here without a text so that, going from type to code, 05 and 28 remain the answer.
        r.linhas.insert(r.linhas.end(), {{22, O::toRetornoAlteracaoSeuNumero},
                                         {40, O::toRetornoDebitoTarifas},
                                         {96, O::toRetornoDebitoTarifas},
                                         {97, O::toRetornoDebitoTarifas},
                                         {98, O::toRetornoDebitoTarifas},
                                         {99, O::toRetornoDebitoTarifas}});
        return r;
    }();
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
}

// Builds the digits the check digit is taken from. The wallets listed leave the agency out; the
// others start with it. With agency "0001" and number "0000000002", wallet "121" gives
// "00011210000000002" and wallet "117" gives "1170000000002". Moving a wallet into or out of the
// list changes the digit of its titles.
QString TRUVeBancoDaycoval::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    static const QSet<QString> semAgencia = {
        QStringLiteral("116"), QStringLiteral("117"), QStringLiteral("119"), QStringLiteral("134"),
        QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("104"), QStringLiteral("147"),
        QStringLiteral("105"), QStringLiteral("212"), QStringLiteral("166"), QStringLiteral("113"),
        QStringLiteral("126"), QStringLiteral("131"), QStringLiteral("145"), QStringLiteral("150"),
        QStringLiteral("168")};
    const QString numero = fitLeft(RUVeTitulo->NossoNumero(), fpTamanhoMaximoNossoNum);
    if (semAgencia.contains(RUVeTitulo->Carteira()))
        return RUVeTitulo->Carteira() + numero;
    return boleto()->Cedente()->Agencia() + RUVeTitulo->Carteira() + numero;
}

// Non-digits are removed first, since a separator inside the agency or wallet would take a weight
// of its own and shift the others. For "1170000000002" the products from the right are 4 for the
// final 2, then 14 counted as 5 for the 7, then 1 and 2 for the two ones, which add up to 12.
QString TRUVeBancoDaycoval::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 10, weights 2 and 1 from the right, a product above 9 counting as the sum of its digits.
    return modulo10PesosDoisUm(onlyDigits(MontarCampoCalculoDigito(RUVeTitulo)));
}

// The printed form is wallet, slash, ten-character number, hyphen and digit, as in
// "121/1234567890-" followed by the digit. The digit is calculated anew from the title on each
// call, so it follows any change of wallet or number.
QString TRUVeBancoDaycoval::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira() + QLatin1Char('/') + fitLeft(RUVeTitulo->NossoNumero(), 10) +
           QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoDaycoval::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // The free field of a bank barcode has 25 positions. Agency, wallet and operation take 4 + 3 +
    // 7 = 14 of them and leave 11 for the rest. The sizes are tested and not adjusted, so an
    // account with a six-digit operation gets an error instead of a barcode that reads as another
    // account.
    const TRUVeCedente* c = boleto()->Cedente();
    // Each piece at its own width: a shorter or longer one would move the others.
    if (c->Agencia().size() != 4 || RUVeTitulo->Carteira().size() != 3 || c->Operacao.size() != 7)
        throw ERUVeBoleto(
            QStringLiteral(
                "Título %1: o campo livre do código de barras do Banco Daycoval leva a agência com 4 "
                "dígitos, a carteira com 3 e a operação com 7 (\"%2\", \"%3\", "
                "\"%4\").")
                .arg(daycovalTitulo(RUVeTitulo), c->Agencia(), RUVeTitulo->Carteira(), c->Operacao));
    return CampoLivreOperacao(RUVeTitulo, RUVeTitulo->Carteira());
}

QString TRUVeBancoDaycoval::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                         const QString& CodMotivo) {
    // The same code means different things under different occurrences. "05" is a write-off asked
    // for a title already settled under a refused write-off, an invalid due date under a refused
    // instruction, and a general refusal under a refused entry. Other occurrences give an empty
    // text, even when the file carries a code.
    switch (TipoOcorrencia) {
    case O::toRetornoBaixaRejeitada: {
        static const QHash<QString, const char*> t = {
            {QStringLiteral("05"), "05-Solicitação de baixa para título já baixado ou liquidado"},
            {QStringLiteral("06"), "06-Solicitação de baixa para título não registrado no sistema"},
            {QStringLiteral("08"), "08-Solicitação de baixa para título em float"},
        };
        const char* d = t.value(CodMotivo, nullptr);
        return d ? QString::fromUtf8(d) : CodMotivo + QStringLiteral("-Motivo desconhecido");
    }
    case O::toRetornoInstrucaoRejeitada: {
        const char* d = daycovalMotivosInstrucao().value(CodMotivo, nullptr);
        return d ? QString::fromUtf8(d) : CodMotivo + QStringLiteral("-Motivo desconhecido");
    }
    case O::toRetornoRegistroRecusado:
        return daycovalMotivoRecusa(CodMotivo);
    default:
        return QString();
    }
}

// The day comes from the component's own Now(), not from the system clock directly. On 5 March,
// without a configured prefix, the name starts with "2HQ0503" and ends in ".txt"; a configured
// prefix replaces only the "2HQ".
QString TRUVeBancoDaycoval::CalcularNomeArquivoRemessa() {
    const TRUVeBoleto* comp = boleto();
    const QString prefixo = comp->PrefixArqRemessa.isEmpty() ? QStringLiteral("2HQ") : comp->PrefixArqRemessa;
    return NomeArquivoRemessaDoDia(prefixo + comp->Now().date().toString(QStringLiteral("ddMM")),
                                   QStringLiteral(".txt"), 1, 0);
}

void TRUVeBancoDaycoval::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("codigoEmpresa", c->CodigoCedente).set("nomeEmpresa", c->Nome);
}

void TRUVeBancoDaycoval::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    // Comes before the first field is set, so a refused title leaves the record writer untouched.
    daycovalRecusarSemLugar(RUVeTitulo);
    // The width tested is that of the code DefineEspecieDoc returns, while the message quotes
    // EspecieDoc as the title has it, which is what the user can correct.
    if (DefineEspecieDoc(RUVeTitulo).size() != 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a espécie \"%2\" não tem os dois caracteres do arquivo do "
                           "Banco Daycoval.")
                .arg(daycovalTitulo(RUVeTitulo), RUVeTitulo->EspecieDoc));
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    // The number at the bank's size, of which the detail carries positions 3 to 10.
    static const CnabRecordLayout partes(
        "Daycoval nosso número", 10, {{"inicio", 1, 2, CnabKind::Alpha}, {"remessa", 3, 8, CnabKind::Alpha}});
    // The two leading characters of the ten are left out here: "1234567890" goes into the detail
    // as "34567890". The number has to be brought to ten characters first, because the cut counts
    // positions from the left.
    const QString numero =
        CnabPartesValor(partes, fitLeft(RUVeTitulo->NossoNumero(), fpTamanhoMaximoNossoNum)).text("remessa");
    // The remittance goes by fpLayoutVersaoLote, whereas the return goes by fpLayoutVersaoArquivo.
    // Any value other than 3 or 4 is written as version 6.
    const QString versao = fpLayoutVersaoLote == 3   ? QStringLiteral("3")
                           : fpLayoutVersaoLote == 4 ? QStringLiteral("4")
                                                     : QStringLiteral("6");
    // Only version 4 fills nossoNumeroCompleto, with five zeros before the eight characters:
    // "34567890" becomes "0000034567890". The postal code keeps its digits, is filled with zeros
    // on the right and is cut at eight, so "01310" becomes "01310000" and an empty one eight
    // zeros.
    w.set("nossoNumero", numero)
        .set("nossoNumeroCompleto", fpLayoutVersaoLote == 4 ? QStringLiteral("00000") + numero : QString())
        .set("versao", versao)
        .set("numeroDocumento",
             RUVeTitulo->NumeroDocumento.isEmpty() ? RUVeTitulo->SeuNumero : RUVeTitulo->NumeroDocumento)
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "03", "03"}, s.Pessoa))
        .set("cep", onlyDigits(s.CEP).leftJustified(8, QLatin1Char('0'), true))
        .set("avalista", s.SacadoAvalista.NomeAvalista);
}

void TRUVeBancoDaycoval::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                               std::vector<CnabRecordWriter>& ARegistros) {
    // The running number goes to the message first and what is left goes to the invoices. With
    // ASequencial 5, a title with a message gets 5 for it and its invoices start at 6; without a
    // message the invoices start at 5.
    int sequencial = ASequencial;
    if (!ATitulo->Mensagem.isEmpty()) {
        // This reference points into ARegistros and stops being valid once the vector grows, so
        // the message must be complete before the invoices below are appended. A title gets one
        // message record at most, with four text fields.
        CnabRecordWriter& m = ARegistros.emplace_back(daycoval::mensagem());
        cnabLinhas(m, {"mensagem1", "mensagem2", "mensagem3", "mensagem4"}, ATitulo->Mensagem);
        m.setCount("sequencial", sequencial++);
    }
    // Three invoices to a record, in the title's order; a last record may hold one or two.
    for (CnabRecordWriter& n : cnabNotasFiscais400(daycoval::notasFiscais(), ATitulo, sequencial))
        ARegistros.push_back(std::move(n));
}

int TRUVeBancoDaycoval::DefinePosicaoNossoNumeroRetorno() {
    const bool completo = boleto()->LerNossoNumeroCompleto;
    // Version 6 keeps the number at 63 whether it is read whole or not; only its width changes.
    // Versions 3 and 4 hold the whole number elsewhere, at 86 and 84, and the short one at 63.
    // What the default returns does not lead to a layout, as LerHeaderRetorno400 refuses other
    // versions.
    switch (fpLayoutVersaoArquivo) {
    case 3:
        return completo ? 86 : 63;
    case 4:
        return completo ? 84 : 63;
    case 6:
        return 63;
    default:
        return completo ? 0 : 63;
    }
}

int TRUVeBancoDaycoval::DefineTamanhoNossoNumeroRetorno() {
    const bool completo = boleto()->LerNossoNumeroCompleto;
    switch (fpLayoutVersaoArquivo) {
    case 3:
    case 4:
        return completo ? 9 : 8;
    case 6:
        return completo ? 11 : 10;
    default:
        return completo ? 1 : 0;
    }
}

void TRUVeBancoDaycoval::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    if (ALayout != TRUVeLayoutRemessa::c400)
        return;
    // LerHeaderRetorno400 compares the bank in the file with this number and puts this name in its
    // error, so both have to be in place before the header is read. For layouts other than CNAB
    // 400 they stay as they are.
    fpNumero = 707;
    fpNome = QStringLiteral("Banco Daycoval");
}

void TRUVeBancoDaycoval::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    bool ok = false;
    // value(0) and not at(0), because the number of lines is tested only further down; an empty
    // list gives an empty line here instead of an access out of range.
    const qint64 banco = textToInteger(generic::bancoRetorno400(ARetorno.value(0)), ok);
    if (!ok || banco != fpNumero)
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do ") +
                             fpNome);
    // The title number's place depends on the file's layout version; without it every title would read
    // as number zero.
    const bool completo = comp->LerNossoNumeroCompleto;
    const int posicao = DefinePosicaoNossoNumeroRetorno();
    // Position and width must form a pair that retornoNossoNumero knows, or it answers null. Read
    // whole, version 3 gives 86 with 10, version 4 gives 84 with 10 and version 6 gives 63 with
    // 11. Read short, versions 3 and 4 give 63 with 8 and version 6 gives 63 with 10.
    const int tamanho = completo ? (fpLayoutVersaoArquivo == 6 ? 11 : 10) : DefineTamanhoNossoNumeroRetorno();
    m_retornoNossoNumero = daycoval::retornoNossoNumero(posicao, tamanho);
    if (fpLayoutVersaoArquivo != 3 && fpLayoutVersaoArquivo != 4 && fpLayoutVersaoArquivo != 6)
        m_retornoNossoNumero = nullptr;
    if (!m_retornoNossoNumero)
        throw ERUVeBoleto(
            QStringLiteral("Arquivo de retorno %1: informe a versão do layout do arquivo do Banco "
                           "Daycoval (3, 4 ou 6) para ler o nosso número dos títulos.\r\nNada "
                           "do arquivo foi lido nem lançado.")
                .arg(comp->NomeArqRetorno));
    // A single line can only be the header. Header and trailer without details are enough to pass.
    if (ARetorno.size() < 2)
        throw ERUVeBoleto(
            QStringLiteral("Arquivo de retorno %1 truncado: falta o trailer.\r\nNada do arquivo "
                           "foi lido nem lançado.")
                .arg(comp->NomeArqRetorno));
    const CnabRecordReader header(daycoval::retornoHeader(), ARetorno.at(0), 1);
    const QString codigoEmpresa = header.trimmed("codigoEmpresa");
    const InscricaoRetorno400 inscricao = inscricaoRetorno400(ARetorno);
    // Both codes go through the same fitLeft at 20, so the trimmed text of the file and the
    // configured code are compared in one form. The test comes before tomarCedenteRetorno400, so a
    // file of another account is refused with the component's account data still unchanged. With
    // LeCedenteRetorno there is no comparison.
    if (!comp->LeCedenteRetorno && fitLeft(codigoEmpresa, 20) != fitLeft(cedente->CodigoCedente, 20))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->CodigoCedente);

    tomarCedenteRetorno400(comp, header, inscricao, codigoEmpresa, header.trimmed("nomeEmpresa"));
    // An eleven-digit number (version 6, read whole) fits the title only while the file is read; the
    // component gives the size back afterwards.
    if (completo && fpLayoutVersaoArquivo == 6)
        fpTamanhoMaximoNossoNum = 11;
}

void TRUVeBancoDaycoval::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    // A second reader over the same line, since the place of the title number varies by version
    // while the other fields stay put. It needs the layout chosen by LerHeaderRetorno400; without
    // it the pointer is null.
    const CnabRecordReader n(*m_retornoNossoNumero, r.line(), r.lineNumber());
    t->SeuNumero = r.text("seuNumero");
    t->NumeroDocumento = r.trimmed("numeroDocumento");
    // Has to come before the reason codes at the end, which are described according to the
    // occurrence type stored here.
    TomarOcorrenciaDoRetorno(t, r);
    t->DataOcorrencia = r.date("dataOcorrencia");
    // A blank or impossible due date leaves the one the title already has.
    if (const QDate vencimento = r.date("vencimento"); vencimento.isValid())
        t->SetVencimento(vencimento);
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r, {"iof", "abatimento", "desconto", "juros", "valorRecebido"});
    t->SetNossoNumero(n.text("nossoNumero"));
    t->SetCarteira(r.text("carteira"));
    LerQuantiasRetorno(t, r, {"despesaCobranca"});
    t->NossoNumeroCorrespondente = r.text("nossoNumeroCorrespondente");
    static const QHash<QString, TRUVeCaracTitulo> caracs = {
        {QStringLiteral("1"), TRUVeCaracTitulo::tcSimples},
        {QStringLiteral("2"), TRUVeCaracTitulo::tcVinculada},
        {QStringLiteral("3"), TRUVeCaracTitulo::tcCaucionada},
        {QStringLiteral("4"), TRUVeCaracTitulo::tcDescontada},
        {QStringLiteral("5"), TRUVeCaracTitulo::tcDiretaEspecial},
    };
    const QString carac = r.text("caracTitulo");
    // A character outside 1 to 5 leaves CaracTitulo as it was instead of forcing a default.
    if (caracs.contains(carac))
        t->CaracTitulo = caracs.value(carac);
    bool bancoOk = false;
    const qint64 bancoCobrador = textToInteger(r.view("bancoCobrador"), bancoOk);
    // -1 marks a collecting bank that is blank or not numeric, which keeps it apart from a bank
    // written as zeros.
    t->Liquidacao.Banco = int(bancoOk ? bancoCobrador : -1);
    t->Liquidacao.Agencia = r.text("agenciaCobradora");
    t->Liquidacao.Origem.clear();
    t->Liquidacao.FormaPagto.clear();
    // Up to four refusal codes; a blank or zero one is none.
    for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4"}) {
        const QString codigo = r.trimmed(campo);
        if (codigo.isEmpty() || codigo == QLatin1String("00"))
            continue;
        // Code and description are appended together, so the entries added here stay in step in
        // the two lists. An occurrence without reason texts still adds an empty description for
        // its code.
        t->MotivoRejeicaoComando.append(codigo);
        t->DescricaoMotivoRejeicaoComando.append(
            CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, codigo));
    }
}
