// C6 Bank: the CNAB 400 return reader and the motive and kind tables.
#include "bankslip/banks/ruve_banco_c6.h"

#include "bankslip/banks/ruve_banco_c6_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

using C6Motivos = QHash<int, QString>;

// Rows the refusals of data changes and of entries share.
const C6Motivos& c6MotivosAlteracao() {
    // A function-local static is built on the first call, and each caller gets a reference to that
    // one table. The rows are keyed by the motive's number, while each text carries the code as
    // well, so a description found here is complete without putting the code in front of it.
    static const C6Motivos t = {
        {9052, QStringLiteral("9052-Data de desconto 2 inválida")},
        {9104, QStringLiteral("9104-Impedido pela legislação vigente")},
        {9113,
         QStringLiteral("9113-Não permitimos troca de carteira no evento de Alteração de Outros Dados")},
        {9114,
         QStringLiteral("9114-Não permitimos troca de tipo titulo no evento de alteração de outros dados")},
        {9230, QStringLiteral("9230-Valor desconto 2 inválido")},
        {9250, QStringLiteral("9250-Tipo de autorização para recebimento de valor divergente inválido")},
        {9251, QStringLiteral("9251-Indicativo Tipo de valor ou percentual inválido")},
        {9252, QStringLiteral("9252-Quantidade de pagamento parcial inválido")},
        {9253, QStringLiteral(
                   "9253-Quantidade de pagamento parcial inválido, somente é permitido um valor maior ou "
                   "igual a quantidade de pagamentos já recebido")},
        {9254, QStringLiteral("9254-Mínimo não aceito para o título")},
        {9255, QStringLiteral("9255-Máximo não aceito para o título")},
        {9258, QStringLiteral("9258-Data de desconto 3 inválida")},
        {9259, QStringLiteral("9259-Valor desconto 3 inválido")},
        {9260, QStringLiteral("9260-Mínimo é obrigatório quando informado o tipo valor ou percentual")},
        {9261, QStringLiteral(
                   "9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de "
                   "título 31")},
        {9262,
         QStringLiteral("9262-Para especie de título diferente de fatura de cartão de crédito não é possível "
                        "informar o tipo aceita qualquer valor com range mínimo e máximo  preenchido")},
        {9263,
         QStringLiteral("9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor "
                        "divergente igual a 2")},
        {9264,
         QStringLiteral("9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor "
                        "divergente igual a 3")},
        {9265, QStringLiteral("9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de "
                              "autorização de valor divergente igual a 4")},
        {9266, QStringLiteral("9266-Valor não permitido para tipo de título fatura de cartão de crédito")},
        {9267, QStringLiteral(
                   "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título "
                   "fatura de cartão de crédito")},
    };
    return t;
}

// Takes over 18 rows of c6MotivosAlteracao and adds the rows that belong to refused entries. Codes
// 9113, 9114 and 9253 stay out of the copy, so under toRetornoRegistroRecusado they find neither a
// row here nor one in c6MotivosGerais and end in the "Outros Motivos" text.
const C6Motivos& c6MotivosRecusa() {
    static const C6Motivos t = [] {
        C6Motivos m;
        // Each code listed here must exist in the shared table. QHash::value gives an empty string
        // for a missing key, and the row would still be inserted, so the lookup would find it and
        // return a blank description instead of going on to the general rows.
        for (int codigo : {9052, 9104, 9230, 9250, 9251, 9252, 9254, 9255, 9258, 9259, 9260, 9261, 9262, 9263,
                           9264, 9265, 9266, 9267})
            m.insert(codigo, c6MotivosAlteracao().value(codigo));
        m.insert(9000, QStringLiteral("9000-Data vencimento menor que o prazo de aceitação do título"));
        m.insert(9003, QStringLiteral("9003-Cep sem praça de cobrança"));
        m.insert(9021, QStringLiteral("9021-Digito do nosso numero inválido"));
        m.insert(9090, QStringLiteral(
                           "9090-Entrada - nosso número já está sendo utilizado para mesmo banco/conta"));
        m.insert(9106, QStringLiteral("9106-Nosso numero nao informado"));
        m.insert(9236, QStringLiteral("9236-Recusado - Outros Motivos"));
        m.insert(9240, QStringLiteral("9240-Data multa menor que data de vencimento do título"));
        m.insert(9999, QStringLiteral("9999-Cep do sacado inválido"));
        return m;
    }();
    return t;
}

// Full and partial settlement share one list but for 9210, settlement by cheque, which the partial
// one leaves out. A partial settlement with motive 9210 therefore gets the "Outros Motivos" text.
const C6Motivos& c6MotivosLiquidacao(bool parcial) {
    static const C6Motivos total = {
        {9105, QStringLiteral("9105-Crédito retido")},
        {9210, QStringLiteral("9210-Liquidação em cheque")},
        {9216, QStringLiteral("9216-Liquidação no guichê de caixa em dinheiro")},
        {9217, QStringLiteral("9217-Liquidação em banco correspondente")},
        {9218, QStringLiteral("9218-Liquidação por compensação eletrônica")},
        {9219, QStringLiteral("9219-Liquidação por conta")},
        {9223, QStringLiteral("9223-Liquidação por STR")},
    };
    // Starts from a copy of the full table, so a row added to that table reaches partial
    // settlements too. Removing 9210 detaches the copy and leaves the first table as it was. The
    // full table has to be declared first, because this initializer reads it.
    static const C6Motivos semCheque = [] {
        C6Motivos m = total;
        m.remove(9210);
        return m;
    }();
    return parcial ? semCheque : total;
}

// First level of the lookup: the occurrence type chooses the table in which a motive is searched,
// so one number can have different texts under different types. Of the three types whose motives
// LerDetalheRetorno400 describes, only toRetornoRegistroRecusado has a group here; the other two
// go straight to the general rows.
const QHash<int, C6Motivos>& c6MotivosPorTipo() {
    static const QHash<int, C6Motivos> t = {
        {int(O::toRetornoAlegacaoDoSacado),
         {{9238, QStringLiteral("9238-Pagador Rejeita Boleto")},
          {9239, QStringLiteral("9239-Pagador Aceita Boleto")}}},
        {int(O::toRetornoBaixadoViaArquivo), {{0, QStringLiteral("0000-Baixa comandada cliente arquivo")}}},
        {int(O::toRetornoBaixaPorProtesto), {{9203, QStringLiteral("9203-Baixa protestado")}}},
        {int(O::toRetornoBaixaSimples),
         {{9202, QStringLiteral("9202-Baixa decurso prazo - banco")},
          {9237, QStringLiteral("9237-Baixa por outros motivos")}}},
        {int(O::toRetornoCustasEdital), {{9207, QStringLiteral("9207-Custas de edital")}}},
        {int(O::toRetornoCustasProtesto), {{9206, QStringLiteral("9206-Custas de protesto")}}},
        {int(O::toRetornoCustasSustacaoJudicial),
         {{9208, QStringLiteral("9208-Custas de sustação de protesto")}}},
        {int(O::toRetornoDespesasProtesto), {{9205, QStringLiteral("9205-Tarifa de protesto")}}},
        {int(O::toRetornoDespesasSustacaoProtesto),
         {{9204, QStringLiteral("9204-Tarifa de sustacao de protesto")}}},
        {int(O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente),
         {{9108, QStringLiteral("9108-Título pertence a uma espécie que não pode ser protestada")},
          {9109, QStringLiteral("9109-Protesto não permitido para título com moeda diferente de real")},
          {9110, QStringLiteral("9110-Cep do sacado não atendido pelos cartórios cadastrados")}}},
        {int(O::toRetornoLiquidado), c6MotivosLiquidacao(false)},
        {int(O::toRetornoLiquidadoParcialmente), c6MotivosLiquidacao(true)},
        {int(O::toRetornoLiquidadoEmCartorio), {{9201, QStringLiteral("9201-Liquidação em cartório")}}},
        {int(O::toRetornoTarifaExtratoPosicao),
         {{9213, QStringLiteral("9213-Tarifa de manutenção de título vencido")},
          {9222, QStringLiteral("9222-Emissão extrato mov. carteira")}}},
        {int(O::toRetornoTituloSustadoJudicialmente),
         {{0, QStringLiteral("0000-Título sustado judicialmente")}}},
        {int(O::toRetornoAlteracaoDadosRejeitados), c6MotivosAlteracao()},
        {int(O::toRetornoRegistroRecusado), c6MotivosRecusa()},
    };
    return t;
}

// Rows every occurrence falls back on.
const C6Motivos& c6MotivosGerais() {
    // 9052 also stands in the tables for refused changes and refused entries, where it speaks of
    // discount date 2. Those tables are searched first, so the wording here serves only the types
    // whose own group lacks the code or that have no group.
    static const C6Motivos t = {
        {9024, QStringLiteral("9024-Identificação do título inválida")},
        {9025, QStringLiteral("9025-Ocorrência não permitida pois o título esta baixado")},
        {9036, QStringLiteral("9036-Agência inválida")},
        {9052, QStringLiteral("9052-Data de desconto inválida")},
        {9059, QStringLiteral("9059-Código de ocorrência inválida ou inexistente")},
        {9079, QStringLiteral("9079-Nosso número inválido")},
        {9224, QStringLiteral("9224-Carteira do Tipo G não pode inserir titulos")},
    };
    return t;
}

// Turns the numeric kind of the return into the title's abbreviation, so 12 becomes "DS". A code
// outside the table gives an empty string, which LerDetalheRetorno400 takes as a sign to keep the
// kind the title already has.
QString c6EspecieRetorno(int codigo) {
    static const QHash<int, const char*> t = {{1, "DM"}, {2, "NP"},  {3, "CH"},  {4, "LC"},  {5, "RC"},
                                              {8, "AS"}, {12, "DS"}, {31, "CC"}, {99, "OUT"}};
    return QString::fromLatin1(t.value(codigo, ""));
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Searches from the specific to the general: the table of the occurrence type, then the rows
// common to all types, then a generic text built from the number. For toRetornoRegistroRecusado,
// "9021" is found in the first step, "9036" in the second, and "9500" in neither, which gives
// "9500 - Outros Motivos".
QString TRUVeBancoC6::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                   const QString& CodMotivo) {
    const int n = int(integerOrZero(CodMotivo));
    // constFind tells a missing group from an empty one and adds nothing to the table. The
    // comparison with constEnd holds because both calls return the same static hash.
    const auto grupo = c6MotivosPorTipo().constFind(int(TipoOcorrencia));
    if (grupo != c6MotivosPorTipo().constEnd()) {
        const auto it = grupo->constFind(n);
        if (it != grupo->constEnd())
            return it.value();
    }
    const auto geral = c6MotivosGerais().constFind(n);
    if (geral != c6MotivosGerais().constEnd())
        return geral.value();
    return fitLeft(QString::number(n), 4) + QStringLiteral(" - Outros Motivos");
}

// Identifies the file before anything is stored from it: the header gives the beneficiary code,
// the first detail of the account gives what the header lacks, and the code is compared with the
// assignor's. The file's date and number are taken over only after that comparison.
void TRUVeBancoC6::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header =
        HeaderDoRetorno(c6::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);

    const QString codigoArquivo = header.trimmed("codigoCedente");
    // The tax id and the account stand in the first detail; a file of header and trailer only has none.
    const std::optional<CnabRecordReader> primeira =
        DetalheDaContaRetorno400(c6::retornoDetalhe400(), ARetorno);
    // Keeps "there is no detail" apart from "the field is blank": the first gives nullopt, the
    // second an empty string. The explicit optional type is needed because a QString and nullopt
    // have no common type for the conditional operator.
    const auto doDetalhe = [&](const char* campo) {
        return primeira ? std::optional<QString>(primeira->trimmed(campo)) : std::nullopt;
    };
    // The name stands where the standard header has it, over the end of the bank's code.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {std::nullopt,
             CnabRecordReader(cnab400::headerRetorno(), ARetorno.value(0), 1).trimmed("nomeEmpresa"),
             doDetalhe("inscricao"), QStringLiteral("0001"), std::nullopt, doDetalhe("conta"),
             doDetalhe("contaDigito"), codigoArquivo});
    // Both sides are compared as text, so the configured code is first trimmed and brought to 12
    // characters; otherwise a difference in length alone would count as another account. The
    // comparison stands after the optional takeover of the assignor's data, so it sees the
    // assignor as that step left it.
    if (fitLeft(cedente->CodigoCedente.trimmed(), 12) != codigoArquivo)
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código do beneficiário"), codigoArquivo,
                                                cedente->CodigoCedente);
    // A date field of zeros leaves DataArquivo as it was instead of being read as a date.
    if (header.integer("dataArquivo") > 0)
        comp->DataArquivo = header.date("dataArquivo");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // Only the value 1 makes the assignor a natural person; every other value, zero included,
    // makes it a company. Without a detail record the type already set is kept.
    if (primeira)
        cedente->TipoInscricao = primeira->integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica
                                                                         : TRUVePessoaCedente::pJuridica;
}

// Fills one title from one detail record. The characteristic digit is tested before the first
// assignment, so a record refused for it leaves the title unchanged by this method.
void TRUVeBancoC6::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    // The title's characteristic is the wallet's last digit.
    const QString carac = r.text("carteira").right(1);
    if (!carac.at(0).isDigit())
        throw ERUVeBoleto(QStringLiteral("Linha %1, posição 108: \"%2\" não é um dígito de característica do "
                                         "título; o arquivo de retorno não pode ser lido.")
                              .arg(r.lineNumber())
                              .arg(carac));
    titulo->SeuNumero = r.text("seuNumero");
    // Keeps the leftmost characters up to the bank's maximum length and drops whatever the field
    // holds beyond them.
    titulo->SetNossoNumero(r.text("nossoNumero").left(TamanhoMaximoNossoNum()));
    titulo->SetCarteira(r.text("carteira"));
    titulo->NumeroDocumento = r.text("numeroDocumento");
    // Has to run before the type is read from OcorrenciaOriginal just below, since that type
    // decides whether the motives are read and which table describes them.
    TomarOcorrenciaDoRetorno(titulo, r, CodigoOcorrencia::Lido);
    const O tipo = titulo->OcorrenciaOriginal.Tipo;
    if (tipo == O::toRetornoBaixaRejeitada || tipo == O::toRetornoInstrucaoRejeitada ||
        tipo == O::toRetornoRegistroRecusado) {
        for (const char* id : {"motivo1", "motivo2", "motivo3", "motivo4"}) {
            const QString motivo = r.text(id);
            // A "0000" slot is skipped and does not end the loop, so a motive standing after an
            // empty slot is still taken. With "0000", "9021", "0000", "0000" on a refused entry,
            // the title receives one motive, "9021", with its description.
            if (motivo == QLatin1String("0000"))
                continue;
            // Code and description are appended as a pair, so the same index in both lists speaks
            // of the same motive. A slot must add to both lists or to neither.
            titulo->MotivoRejeicaoComando << motivo;
            titulo->DescricaoMotivoRejeicaoComando << CodMotivoRejeicaoToDescricao(tipo, motivo);
        }
    }
    titulo->DataOcorrencia = r.date("dataOcorrencia");
    const QString especie = c6EspecieRetorno(int(r.integer("especie")));
    if (!especie.isEmpty())
        titulo->EspecieDoc = especie;
    // digitValue would give -1 for a character that is not a digit; the test at the top of the
    // method has already ruled that out.
    TomarCaracteristicaDoRetorno(titulo, carac.at(0).digitValue(), 4);
    // A due date of zeros means there is none in the record, and the title keeps the one it has.
    // The credit date at the end is treated in the same way.
    if (r.integer("vencimento") != 0)
        titulo->SetVencimento(r.date("vencimento"));
    titulo->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(titulo, r, {"despesaCobranca", "abatimento", "desconto"});
    // The amount paid is stored apart from the face value set above, so a payment that differs
    // from the slip, by interest or discount for instance, leaves ValorDocumento alone.
    titulo->ValorRecebido = r.currency("valorPago");
    LerQuantiasRetorno(titulo, r, {"juros", "outrosCreditos"});
    if (r.integer("dataCredito") != 0)
        titulo->DataCredito = r.date("dataCredito");
}
