// Unicred do Brasil (Unicred ES), bank 136: its CNAB 240 headers and segment P changes, its CNAB 400 header
// name rule and detail, and its code tables.
#include "bankslip/banks/ruve_banco_unicred.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_unicred_es_registros.h"
#include <QHash>
#include <cmath>
#include <vector>

namespace talvex::bankslip::unicred {} // namespace talvex::bankslip::unicred

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Each row pairs a return code with its occurrence type and its text. The constructor hands the
// table to the shared return reader's settings, and TipoOcorrenciaToDescricao searches it by code.
// The codes overlap with those of remessasES (2 is "Instrução Confirmada" here, "Pedido de Baixa"
// there), so the two tables cannot be merged. Code 99 has no row; its text comes from the end of
// TipoOcorrenciaToDescricao.
const std::vector<OcorrenciaRetorno>& retornosES() {
    static const std::vector<OcorrenciaRetorno> t = {
        {1, T::toRetornoLiquidadoEmCartorio, "01-Título Protestado Pago em Cartório"},
        {2, T::toRetornoRegistroConfirmado, "02-Instrução Confirmada"},
        {3, T::toRetornoInstrucaoRejeitada, "03-Instrução Rejeitada"},
        {4, T::toRetornoSustadoJudicial, "04-Título protestado sustado judicialmente"},
        {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, T::toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
         "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
        {8, T::toRetornoProtestoSustadoDefinitivo,
         "08-Título Protestado Sustado Judicialmente em Definitivo"},
        {9, T::toRetornoLiquidadoTituloDescontado, "09-Liquidação de Título Descontado"},
        {10, T::toRetornoProtestado, "10-Protesto Solicitado"},
        {11, T::toRetornoProtestadoEmCartorio, "11-Protesto em Cartório"},
        {12, T::toRetornoSustacaoSolicitada, "12-Sustação Solicitada"},
        {13, T::toRetornoTituloDescontado, "13-Título Utilizado Como Garantia em Operação de Desconto"},
        {14, T::toRetornoTituloDescontavel, "14-Título Com Desistência de Garantia em Operação de Desconto"},
    };
    return t;
}

// Read in both directions: CodOcorrenciaToTipoRemessa goes from code to type,
// TipoOcorrenciaToCodRemessa from type to code. Both stop at the first match, so a code or a type
// may stand in one row only. Code 1, the registration, has no row because it is the fallback of
// both searches.
const std::vector<OcorrenciaRetorno>& remessasES() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, T::toRemessaBaixar, "02-Pedido de Baixa"},
        {4, T::toRemessaConcederAbatimento, "04-Concessão de Abatimento"},
        {5, T::toRemessaCancelarAbatimento, "05-Cancelamento de Abatimento concedido"},
        {6, T::toRemessaAlterarVencimento, "06-Alteração de vencimento"},
        {9, T::toRemessaProtestar, "09-Pedido de protesto"},
        {11, T::toRemessaSustarProtestoManterCarteira, "11-Sustar protesto e manter em carteira"},
        {22, T::toRemessaAlterarSeuNumero, "22-Alteração do seu número"},
        {23, T::toRemessaAlterarDadosPagador, "23-Alteração de dados do pagador"},
        {25, T::toRemessaSustarProtestoBaixarTitulo, "25-Sustar protesto e baixar título"},
        {26, T::toRemessaProtestoAutomatico, "26-Protesto automático"},
        {40, T::toRemessaAlterarStatusDesconto, "40-Alteração de status desconto"},
    };
    return t;
}

// These origins are not the shipment codes of remessasES, although many agree: a change of the
// title's own number is 8 here and 22 there, a change of the payer's data 31 here and 23 there. A
// new instruction may need a row in each table under different codes.
const QHash<int, QString>& origensInstrucaoES() {
    static const QHash<int, QString> t = {
        {0, QStringLiteral("00 – Sem Tipo de Instrução Origem a informar")},
        {1, QStringLiteral("01 - Remessa")},
        {2, QStringLiteral("02 - Pedido de Baixa")},
        {4, QStringLiteral("04 - Concessão de Abatimento")},
        {5, QStringLiteral("05 - Cancelamento de Abatimento")},
        {6, QStringLiteral("06 - Alteração de vencimento")},
        {8, QStringLiteral("08 - Alteração de Seu Número")},
        {9, QStringLiteral("09 – Protestar")},
        {10, QStringLiteral("10 - Baixa por Decurso de Prazo – Solicitação CIP")},
        {11, QStringLiteral("11 - Sustar Protesto e Manter em Carteira")},
        {25, QStringLiteral("25 - Sustar Protesto e Baixar Título")},
        {26, QStringLiteral("26 – Protesto automático")},
        {31, QStringLiteral("31 - Alteração de outros dados (Alteração de dados do pagador)")},
        {40, QStringLiteral("40 - Alteração de Carteira")},
    };
    return t;
}

// The keys are integers while the texts show three digits, so "000" in a return is found under 0.
// CodigoLiquidacaoDescricao is the reader of this table.
const QHash<int, QString>& canaisLiquidacaoES() {
    static const QHash<int, QString> t = {
        {0, QStringLiteral("000 Sem informação relevante")},
        {161, QStringLiteral("161 Internet Banking")},
        {162, QStringLiteral("162 ATM")},
        {163, QStringLiteral("163 Caixa")},
        {164, QStringLiteral("164 Retaguarda")},
        {165, QStringLiteral("165 Monitor de TED")},
        {166, QStringLiteral("166 Compe")},
        {167, QStringLiteral("167 DDA")},
        {168, QStringLiteral("168 Banco Correspondente")},
        {190, QStringLiteral("190 Lotérica")},
        {234, QStringLiteral("234 Agendamento")},
        {268, QStringLiteral("268 Mobile")},
        {308, QStringLiteral("308 Cartório")},
        {333, QStringLiteral("333 Pix")},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Unicred RS's constructor has already run and filled the same settings, so what is assigned here
// replaces its values and whatever is not assigned stays as Unicred RS left it.
TRUVeBancoUnicredES::TRUVeBancoUnicredES(TRUVeBanco* AOwner) : TRUVeBancoUnicredRS(AOwner) {
    // The tables in this constructor are static because the object keeps only their addresses:
    // they must outlive it, and the objects of this class share them.
    static const Tabelas400 tabelas400{nullptr, &unicred::detalheES400(), nullptr, true};
    fpTabelas400 = &tabelas400;
    fpRetornoDetalhe400 = &unicred::retornoDetalheES400();
    Identificar({.numero = 136, .digito = 8, .nome = "UNICRED DO BRASIL"});
    // Ten digits is also the length that EncerrarLeituraRetorno puts back after a return has been
    // read, so the two numbers must change together.
    Identificar({.tamanhoNossoNumero = 10, .tamanhoAgencia = 4, .tamanhoConta = 10});
    // File version 85 is what DefineCaucionada tests before it writes "S" or "N". Lot version 44
    // is written as it is with the full bank name; set to 944 it selects the short name in the
    // headers.
    Identificar({.tamanhoCarteira = 2, .versaoArquivo = 85, .versaoLote = 44});
    Identificar({.moduloFinal = 9, .parametroMovimento = "000", .codigosMora = "125"});
    fpPosicaoNossoNumeroRetorno = {39, 71};
    fpRetornoSegmentoT240 = &unicred::retornoSegmentoTES240();
    fpRetornoSegmentoU240 = &unicred::retornoSegmentoUES240();
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{retornosES(), T::toRetornoOutrasOcorrencias,
                                                             "99", ""};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    // Unicred RS's segments, its own headers and segment P.
    static const Tabelas240 tabelas240 = [this] {
        // A copy of the tables Unicred RS has just set, with three entries replaced, so segments Q
        // and R remain those of Unicred RS. The lambda runs once, for the first object built, and
        // later objects reuse its result; nothing in it may depend on one particular object.
        Tabelas240 es = *fpTabelas240;
        es.headerArquivo = &unicred::headerArquivoES240();
        es.headerLote = &unicred::headerLoteES240();
        es.segmentoP = &unicred::segmentoPES240();
        return es;
    }();
    fpTabelas240 = &tabelas240;
}

// The number goes into the digit without the wallet in front, so a title's wallet can change and
// its digit stays the same.
QString TRUVeBancoUnicredES::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->NossoNumero();
}

// Printed as number, hyphen and digit, with no wallet before it.
QString TRUVeBancoUnicredES::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

// Values outside the list give "0". CompletarSegmentos240 chooses the count of days by these
// codes: "1" and "2" take the protest days, "4" and "5" the negative record's days, and the others
// none. A change of code here has to be followed there.
QString TRUVeBancoUnicredES::DefineCodigoNegativacao(TRUVeTitulo* ATitulo) {
    using N = TRUVeCodigoNegativacao;
    return codigoDoValor({{N::cnProtestarCorrido, "1"},
                          {N::cnProtestarUteis, "2"},
                          {N::cnNaoProtestar, "3"},
                          {N::cnNegativar, "4"},
                          {N::cnNegativarUteis, "5"},
                          {N::cnNaoNegativar, "6"}},
                         ATitulo->CodigoNegativacao, "0");
}

// The kind of document is tested before the pledge, so a title of kind "31" or "CC" gives "N" even
// when it is marked tcCaucionada. With another bank number or file version the field stays blank,
// whatever the title says.
QString TRUVeBancoUnicredES::DefineCaucionada(TRUVeTitulo* ATitulo) {
    if (fpNumero != 136 || fpLayoutVersaoArquivo != 85)
        return QStringLiteral(" ");
    if (ATitulo->EspecieDoc == QLatin1String("31") || ATitulo->EspecieDoc == QLatin1String("CC"))
        return QStringLiteral("N");
    return ATitulo->CaracTitulo == TRUVeCaracTitulo::tcCaucionada ? QStringLiteral("S") : QStringLiteral("N");
}

void TRUVeBancoUnicredES::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                                Registro240* r) {
    // Unicred RS fills the segments first; the fields set below are then written over its values
    // in segment P. Called last, it would put its own values back.
    TRUVeBancoUnicredRS::CompletarSegmentos240(t, p, q, r);
    const QString codigo = DefineCodigoNegativacao(t);
    int dias = 0;
    // A code that asks for days is refused with fewer than one. For example, cnProtestarUteis
    // gives "2" and needs DiasDeProtesto of 1 or more, while cnNaoNegativar gives "6" and goes out
    // with 0 days whatever the title holds.
    if (codigo == QLatin1String("1") || codigo == QLatin1String("2")) {
        if (t->DiasDeProtesto() < 1)
            throw ERUVeBoleto(QStringLiteral("Informar a propriedade DiasDeProtesto !"));
        dias = t->DiasDeProtesto();
    } else if (codigo == QLatin1String("4") || codigo == QLatin1String("5")) {
        if (t->DiasDeNegativacao() < 1)
            throw ERUVeBoleto(QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
        dias = t->DiasDeNegativacao();
    }
    // In Santa Catarina the bank takes ten characters of the number, right-aligned; the title keeps its own.
    const QString numero = boleto()->Cedente()->UF == QLatin1String("SC")
                               ? t->NumeroDocumento.left(10).rightJustified(15, QLatin1Char(' '))
                               : t->NumeroDocumento;
    p.set("numeroDocumento", numero)
        .set("caucionada", DefineCaucionada(t))
        .set("codigoProtesto", codigo)
        .setCount("diasProtesto", dias);
    // Under code "5" the amount is written as zero, replacing what the inherited step may have put
    // there.
    if (DefineCodigoMoraJuros(t) == QLatin1String("5"))
        p.setAmount("mora", 0.0L);
}

void TRUVeBancoUnicredES::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    // The account's second digit, when it has one, stands for the branch and account digit of the records.
    TRUVeCedente* cedente = boleto()->Cedente();
    // With ContaDigito "12" and no digit of its own, DigitoVerificadorAgenciaConta becomes "2".
    // This changes the beneficiary itself and not just the record, so the digit remains after the
    // headers are written; a digit that is already filled in is left alone.
    if (cedente->ContaDigito.size() > 1 && cedente->DigitoVerificadorAgenciaConta.trimmed().isEmpty())
        cedente->DigitoVerificadorAgenciaConta = cedente->ContaDigito.right(1);
    // Version 944 is never written to the lot header: it goes out as 44 together with the short
    // name "UNICRED". Version 44 writes the same number with fpNome, so the name is the difference
    // between the two.
    const bool marcador = fpLayoutVersaoLote == 944;
    AArquivo.set("agenciaDigito", cedente->AgenciaDigito)
        .set("codigoCedente", DefineCodigoCedenteHeader240().trimmed())
        .set("nomeBanco", marcador ? QStringLiteral("UNICRED") : fpNome);
    ALote.setCount("versaoLayout", marcador ? 44 : fpLayoutVersaoLote)
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("contaDigito", cedente->ContaDigito);
}

// For any other lot version the name already in the record is kept.
void TRUVeBancoUnicredES::CompletarHeader400(CnabRecordWriter& w) {
    // Lot version 944 writes the short name.
    if (fpLayoutVersaoLote == 944)
        w.set("nomeBanco", "UNICRED");
}

QString TRUVeBancoUnicredES::DefineCodigoMulta400(TRUVeTitulo* ATitulo) {
    // A fixed amount is code 1 whatever the code the title holds; the title keeps it.
    if (ATitulo->MultaValorFixo)
        return QStringLiteral("1");
    using M = TRUVeCodigoMulta;
    // Other codes give "3", the same value CompletarDetalhe400 writes itself when the title has no
    // fine.
    return codigoDoValor({{M::cmValorFixo, "1"}, {M::cmPercentual, "2"}}, ATitulo->CodigoMulta, "3");
}

// The amount decides before the code: without interest the answer is "5" even if the title holds a
// daily or monthly code. A code outside the list gives "5" too.
QString TRUVeBancoUnicredES::DefineCodigoMoraJuros400(TRUVeTitulo* ATitulo) {
    if (ATitulo->ValorMoraJuros == 0)
        return QStringLiteral("5");
    using J = TRUVeCodigoJuros;
    return codigoDoValor(
        {{J::cjValorDia, "1"}, {J::cjTaxaMensal, "2"}, {J::cjValorMensal, "3"}, {J::cjTaxaDiaria, "4"}},
        ATitulo->CodigoMoraJuros, "5");
}

// Only the fixed-value code counts; the discount's amount is not looked at, so "1" can go out
// beside an amount of zero.
QString TRUVeBancoUnicredES::DefineCodigoDesconto400(TRUVeTitulo* ATitulo) {
    return ATitulo->CodigoDesconto == TRUVeCodigoDesconto::cdValorFixo ? QStringLiteral("1")
                                                                       : QStringLiteral("0");
}

// Values that depend on a condition are worked out first, then the record is filled in one chain.
// The fine, the protest and the rebate each have an empty form, code "3" or a zero, for a title to
// which they do not apply.
void TRUVeBancoUnicredES::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& d) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    QString nosso, digito;
    DefineNossoNumeroRemessa(nosso, digito, t);
    // The two-digit code decides on the rebate below: only "04" sends ValorAbatimento. A
    // registration, "01", sends zero even when the title holds a rebate.
    const QString ocorrencia = TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo);
    const bool comMulta = t->PercentualMulta > 0;
    // Both a valid date and at least one day are needed. If either is missing, the record says "3"
    // with 0 days and the title's own code is not asked for.
    const bool comProtesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    // The fine's amount as the fixed-amount code gives it, the title's own code left as it is.
    qint64 multa = 0;
    if (comMulta) {
        const TRUVeCodigoMulta codigo = t->CodigoMulta;
        // valorMulta chooses between an amount and a rate by the title's code, so the flag
        // MultaValorFixo has to be turned into that code for the length of the call. The code is
        // put back before the record is filled.
        if (t->MultaValorFixo)
            t->CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
        multa = valorMulta(t);
        t->CodigoMulta = codigo;
    }

    // Branch and account are reduced to their digits and read as numbers, which drops punctuation
    // and leading zeros: an account "0012.345" becomes "12345". The check digits go in separately,
    // as the beneficiary holds them.
    d.setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("conta", fitLeft(QString::number(integerOrZero(onlyDigits(cedente->Conta()))), 7))
        .set("contaDigito", cedente->ContaDigito)
        .setCount("carteira", integerOrZero(t->Carteira()))
        .set("codigoMulta", comMulta ? DefineCodigoMulta400(t) : QStringLiteral("3"))
        .setCount("multa", multa)
        .set("codigoMora", DefineCodigoMoraJuros400(t))
        .set("caucionada", DefineCaucionada(t))
        .set("seuNumero10", t->SeuNumero)
        .set("codigoDesconto", DefineCodigoDesconto400(t))
        .set("codigoProtesto", comProtesto ? DefineCodigoNegativacao(t) : QStringLiteral("3"))
        .setCount("diasProtesto", comProtesto ? t->DiasDeProtesto() : 0)
        .setDate("dataDesconto", dataDesde2000(t->DataDesconto))
        .setAmount("descontoAntecipado", t->ValorDescontoAntDia)
        .set("nossoNumero", nosso + digito)
        .setAmount("abatimento", ocorrencia == QLatin1String("04") ? t->ValorAbatimento : Currency(0))
        .set("endereco", sacado.Logradouro + QLatin1Char(' ') + sacado.Numero);
}

QString TRUVeBancoUnicredES::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    // Shipment codes are tried first. Under CNAB 400 a type that is not in remessasES comes back
    // as "01", and since no row there has code 1, the search falls through to the return codes.
    const int remessa = int(integerOrZero(TipoOcorrenciaToCodRemessa(TipoOcorrencia)));
    for (const OcorrenciaRetorno& o : remessasES())
        if (o.codigo == remessa)
            return QString::fromUtf8(o.descricao);
    const int retorno = int(integerOrZero(TipoOcorrenciaToCod(TipoOcorrencia)));
    for (const OcorrenciaRetorno& o : retornosES())
        if (o.codigo == retorno)
            return QString::fromUtf8(o.descricao);
    // Only this one type has a text outside the tables; any other type not found gives an empty
    // string.
    return TipoOcorrencia == T::toRetornoOutrasOcorrencias ? QStringLiteral("99-Outras Ocorrências")
                                                           : QString();
}

// A code without a row still gives a readable text: 3 becomes "03 – Evento Não Mapeado".
QString TRUVeBancoUnicredES::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia, int CodMotivo) {
    const auto it = origensInstrucaoES().constFind(CodMotivo);
    if (it != origensInstrucaoES().constEnd())
        return it.value();
    return twoDigitCode(CodMotivo) + QStringLiteral(" – Evento Não Mapeado");
}

// Numeric text goes to the integer version, so "02" and 2 give the same text. Text that is not a
// number cannot be in the table and is shown as it came, trimmed: "A1 – Evento Não Mapeado".
QString TRUVeBancoUnicredES::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                          const QString& CodMotivo) {
    bool numerico = false;
    const int codigo = int(textToInteger(CodMotivo, numerico));
    if (!numerico)
        return CodMotivo.trimmed() + QStringLiteral(" – Evento Não Mapeado");
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, codigo);
}

// Code 1 and every code without a row count as a registration. LerDetalheRetorno400 also relies on
// this for origin codes.
TRUVeTipoOcorrencia TRUVeBancoUnicredES::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const OcorrenciaRetorno& o : remessasES())
        if (o.codigo == CodOcorrencia)
            return o.tipo;
    return T::toRemessaRegistrar;
}

QString TRUVeBancoUnicredES::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    // CNAB 240 uses the generic codes; the table below is for CNAB 400. There the type is matched
    // exactly, and any type without a row, return types included, gives "01".
    if (boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240)
        return TRUVeBancoClass::TipoOcorrenciaToCodRemessa(TipoOcorrencia);
    for (const OcorrenciaRetorno& o : remessasES())
        if (o.tipo == TipoOcorrencia)
            return twoDigitCode(o.codigo);
    return QStringLiteral("01");
}

// A channel that is not listed yields an empty string, while 0 has a text of its own.
QString TRUVeBancoUnicredES::CodigoLiquidacaoDescricao(int ACodigo) {
    return canaisLiquidacaoES().value(ACodigo);
}
