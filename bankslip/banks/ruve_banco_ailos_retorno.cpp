// Ailos: the code tables of both layouts and the CNAB 240 and CNAB 400 return readers.
#include "bankslip/banks/ruve_banco_ailos.h"

#include "bankslip/banks/ruve_banco_ailos_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <optional>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const std::vector<OcorrenciaRetorno>& ailosOcorrencias240() {
    // The codes are numbers, so "02" in the file is found as 2. The occurrence chosen for a code
    // also decides which group of kAilosMotivos240 explains its motive: 3 is
    // toRetornoRegistroRecusado here and falls in the group of rejections.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "06-Liquidação"},
        {7, O::toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, O::toRetornoBaixado, "09-Baixa"},
        {12, O::toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, O::toRetornoAbatimentoCancelado,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, O::toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório (Aponte em Cartório)"},
        {24, O::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, O::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
        {26, O::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, O::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, O::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {42, O::toRetornoRecebimentoInstrucaoAlterarNomeSacado,
         "42-Confirmação da alteração dos dados do Sacado"},
        {46, O::toRetornoProtestoOuSustacaoEstornado, "46-Instrução para cancelar protesto confirmada"},
        {92, O::toRetornoEntradaNegativacaoRejeitada, "92-Inconsistência Negativação Serasa"},
        {93, O::toRetornoInclusaoNegativacao, "93-Inclusão Negativação via Serasa"},
        {94, O::toRetornoExclusaoNegativacao, "94-Exclusão Negativação Serasa"},
    };
    return t;
}

const std::vector<OcorrenciaRetorno>& ailosOcorrencias400() {
    // The same number can mean another occurrence than in the 240 table. Code 3 is
    // toRetornoComandoRecusado here, 14 is the receipt of the instruction instead of the changed
    // due date, and 24 is a protest stopped instead of a title withdrawn from the registry.
    // Merging the tables would break the lookup of motives, whose groups are keyed by occurrence.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Confirmação de entrada de título"},
        {3, O::toRetornoComandoRecusado, "03-Comando recusado (Motivo indicado na posição 087/088)"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação de recebimento da instrução de desconto"},
        {9, O::toRetornoBaixado, "09-Baixa de Título"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Alteração de Vencimento do título"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, O::toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação de título não registrado"},
        {19, O::toRetornoConfInstrucaoProtesto, "19-Confirmação de recebimento de instruções para protesto"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
        {24, O::toRetornoConfInstrucaoSustarProtesto, "24-Sustar Protesto"},
        {25, O::toRetornoProtestado, "25-Protestado e baixado"},
        {26, O::toRetornoInstrucaoRejeitada, "26-Instrução rejeitada"},
        {28, O::toRetornoDebitoTarifas, "28–Débito de tarifas/custas"},
    };
    return t;
}

// Motives of a refused command. Their numbers have a meaning only within their group: 1 is an
// invalid identification here and a normal settlement in kAilosMotivosLiquidacao400.
const std::vector<MotivoRejeicao> kAilosMotivosRecusa400 = {
    {1, "Identificação inválida"},
    {4, "Valor do desconto inválido"},
    {5, "Espécie de título inválida para carteira"},
    {8, "Valor do título/apólice inválido"},
    {9, "Data de vencimento inválida"},
    {18, "Endereço do sacado não localizado ou incompleto"},
    {24, "Valor do abatimento inválido"},
    {27, "Nome do sacado/cedente inválido ou não informado"},
    {28, "Data do novo vencimento inválida"},
    {30, "Registro de título já liquidado"},
    {36, "Dias para fichamento de protesto inválido"},
    {37, "Data de emissão do título inválida"},
    {38, "Data do vencimento anterior a data da emissão do título"},
    {39, "Comando de alteração indevido para a carteira"},
    {41, "Abatimento não permitido"},
    {42, "CEP/UF inválido/não compatíveis (ECT)"},
    {52, "Abatimento igual ou maior que o valor do título"},
    {68, "Código/Data/Percentual de multa inválido"},
    {69, "Valor/Percentual de juros inválido"},
    {80, "Nosso número inválido"},
    {81, "Data para concessão do desconto inválida"},
    {82, "CEP do sacado inválido"},
    {84, "Título não localizado na existencia"},
    {99, "Outros motivos"},
};

// Motives of a write-off. Zero is a real motive here, a write-off the client asked for, so it
// cannot stand for a missing one.
const std::vector<MotivoRejeicao> kAilosMotivosBaixa400 = {
    {0, "Solicitada pelo cliente"}, {15, "Protestado"}, {90, "Baixa automática"}};

// Settled titles have their own short list, where 9 means settled at the registry and not an
// invalid due date as among the refusals.
const std::vector<MotivoRejeicao> kAilosMotivosLiquidacao400 = {{1, "Liquidação normal"},
                                                                {9, "Liquidação em cartório"}};

// Zero is a listed motive here too, with another text than in the write-off list.
const std::vector<MotivoRejeicao> kAilosMotivosConfirmacao400 = {{0, "Por meio magnético"},
                                                                 {50, "Sacado DDA"}};

// Each group's text of a motive it does not list; a type without motives has none. A motive that is not a
// number is kept as the bank wrote it and described as one its group does not list.
const TabelaMotivos kAilosMotivos240 = {
    .grupos = {{{O::toRetornoRegistroConfirmado, O::toRetornoRegistroRecusado,
                 O::toRetornoInstrucaoRejeitada},
                {},
                "Ocorrencia(02,03,26)- retorno não mapeado",
                motivosPadrao::rejeicoes240()},
               {{O::toRetornoDebitoTarifas}, {}, "Tarifas, retorno não mapeado", motivosPadrao::tarifas240()},
               {{O::toRetornoBaixado, O::toRetornoLiquidado, O::toRetornoLiquidadoAposBaixaOuNaoRegistro},
                {},
                "Liquidado, retorno não mapeado",
                motivosPadrao::liquidacoes240()}},
    .formato = "%1-%2",
    .porTexto = true,
};

// Each group joins occurrences to their list and to the text used for a motive outside it. A
// confirmed title with motive 50 is described as "Sacado DDA", one with motive 51 as "Confirmado,
// retorno não mapeado". The lists are defined above because objects in one source file are
// initialised in the order they are written. Write-offs and settlements are separate groups here,
// while the 240 table explains them together.
const TabelaMotivos kAilosMotivos400 = {
    .grupos = {{{O::toRetornoBaixado}, kAilosMotivosBaixa400, "Baixado, Motivo não mapeado"},
               {{O::toRetornoLiquidado, O::toRetornoLiquidadoEmCartorio},
                kAilosMotivosLiquidacao400,
                "Liquidado, retorno não mapeado"},
               {{O::toRetornoRegistroConfirmado},
                kAilosMotivosConfirmacao400,
                "Confirmado, retorno não mapeado"},
               {{O::toRetornoComandoRecusado}, kAilosMotivosRecusa400, "Recusado, Motivo não mapeado"}},
    .formato = "%1-%2",
    .porTexto = true,
};

QString ailosRetornoErro(TRUVeBoleto* comp, const QString& motivo) {
    // Both texts are put in by a single arg call, so a file name that happens to contain "%2" is
    // not taken for the place of the reason.
    return QStringLiteral("Arquivo de retorno %1: %2.\r\nNada do arquivo foi lido nem lançado.")
        .arg(comp->NomeArqRetorno, motivo);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

namespace {} // namespace

// Both tables are built on the first call and stay for the rest of the program, so the pointer
// handed out remains valid. The base class picks the one for the layout in use.
const TabelaOcorrenciasRetorno* TRUVeBancoAilos::OcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t240{ailosOcorrencias240()};
    static const TabelaOcorrenciasRetorno t400{ailosOcorrencias400()};
    return OcorrenciasDoLayout(t240, t400);
}

// The choice must follow the same layout as OcorrenciasRetorno, because the motive groups are
// keyed by the occurrences of that layout's table.
const TabelaMotivos* TRUVeBancoAilos::MotivosRejeicao() {
    return MotivosDoLayout(kAilosMotivos240, kAilosMotivos400);
}

void TRUVeBancoAilos::LerHeaderRetorno240(const QStringList& ARetorno) {
    // Asking the list for its value at 0 gives an empty line when the file is empty, where
    // indexing would read past the end. The 1 is the line number the reader reports.
    const CnabRecordReader header(cnab240::headerArquivo(), ARetorno.value(0), 1);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const ArquivoRetorno arquivo = LerArquivoRetorno240(header);
    const QString inscricao = cnabDigitosLidos(header, "inscricao");
    // Only the registration number is passed on for checking; the branch and account are left
    // empty. It comes before anything is stored, so a refusal leaves the slip and its assignor as
    // they were.
    ValidarDadosRetorno(QString(), QString(), inscricao);

    TomarArquivoDoRetorno(arquivo);
    // The assignor is overwritten only when the slip is set to take it from the return. Otherwise
    // the header serves just for the check and the file's own data.
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.trimmed("nomeEmpresa");
        cedente->SetCNPJCPF(inscricao);
        cedente->SetConta(cnabDigitosLidos(header, "conta") + cnabDigitosLidos(header, "contaDigito"));
        cedente->SetAgencia(cnabDigitosLidos(header, "agencia"));
        cedente->Convenio = cnabDigitosLidos(header, "convenio");
        // Type 1 is a natural person, and any other value is taken as a company.
        cedente->TipoInscricao = header.integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica
                                                                      : TRUVePessoaCedente::pJuridica;
    }
}

void TRUVeBancoAilos::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    const QString nosso = AT.trimmed("nossoNumero");
    // Dropping the non-digits must leave the length unchanged: "123A5" has five characters but
    // four digits and is refused. A blank field passes, as both lengths are zero. The check comes
    // before the segment is applied, so the title has not been touched when the error is raised.
    if (onlyDigits(nosso).size() != nosso.size())
        throw ERUVeBoleto(ailosRetornoErro(
            boleto(), QStringLiteral("linha %1, posições 38 a 57: o nosso número \"%2\" não é um número")
                          .arg(AT.lineNumber())
                          .arg(nosso)));
    // The motives are handed over as text, matching the porTexto setting of the tables, so one
    // that is not a number can be kept as written.
    AplicarSegmentoT240(ATitulo, AT, nosso, MotivoRetorno::Texto);
}

void TRUVeBancoAilos::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // The header is read through the bank's own layout, and its date is taken before the slip
    // changes.
    const CnabRecordReader header = HeaderDoRetorno(ailos::retornoHeader400(), ARetorno);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QDate dataArquivo = header.date("dataArquivo");
    // Here the branch and account are what is checked, unlike the 240 header, which offers the
    // registration number. The same two values are used again below if the assignor is taken from
    // the file.
    ValidarDadosRetorno(agencia, conta);

    // The header's 41-46 is the assignor's code, not a file number.
    TomarArquivoDoRetorno({dataArquivo, 0});
    // The digits of branch and account travel separately from their numbers, as this record has a
    // field for each. Two entries are passed without a value, and the assignor's code comes from
    // positions 41 to 46.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), std::nullopt, agencia,
                               header.text("agenciaDigito"), conta, header.text("contaDigito"),
                               header.text("codigoCedente")});
}

void TRUVeBancoAilos::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    const QString nosso = r.trimmed("nossoNumero");
    // The same rule as for segment T, with this record's positions in the message. It runs before
    // the first assignment, so a refused line leaves its title unchanged.
    if (onlyDigits(nosso).size() != nosso.size())
        throw ERUVeBoleto(ailosRetornoErro(
            boleto(), QStringLiteral("linha %1, posições 64 a 80: o nosso número \"%2\" não é um número")
                          .arg(r.lineNumber())
                          .arg(nosso)));
    t->SeuNumero = r.text("seuNumero");
    t->NumeroDocumento = r.text("numeroDocumento");
    // The occurrence has to be taken first: its number decides below whether a motive is read, and
    // the settlement data depend on it too.
    const int n = TomarOcorrenciaDoRetorno(t, r);
    TomarLiquidacaoDoRetorno400(t, n, r.text("ocorrencia"));
    // Motives are read only for occurrences 2 to 10, among them the confirmation, refusal,
    // settlement and write-off of a title. Occurrence 12 or 28, for instance, adds no motive from
    // these two positions.
    if (n >= 2 && n <= 10)
        TomarMotivoDoRetorno(t, r.text("motivo"), MotivoRetorno::Texto);
    t->DataOcorrencia = r.date("dataOcorrencia");
    // A blank or unreadable due date leaves the title's present one in place, while the occurrence
    // date above is assigned whatever was read.
    if (const QDate v = r.date("vencimento"); v.isValid())
        t->SetVencimento(v);
    t->SetValorDocumento(r.currency("valor"));
    // Amounts are read by field name, and the name in the list must exist in the return detail or
    // its standard base.
    LerQuantiasRetorno(t, r, {"iof", "abatimento", "desconto", "valorRecebido"});
    // Interest is read apart from the other amounts because the title keeps it as a floating-point
    // number, so the currency value has to be converted.
    t->ValorMoraJuros = r.currency("juros").toDouble();
    LerQuantiasRetorno(t, r, {"outrosCreditos", "despesaCobranca", "outrasDespesas"});
    // The text checked at the top is stored whole, with its leading zeros, since it was never
    // turned into a number.
    t->SetNossoNumero(nosso);
    t->SetCarteira(r.text("carteira"));
    // A credit date is stored only when the line has one, so an occurrence without credit does not
    // erase a date the title already had.
    if (const QDate c = r.date("dataCredito"); c.isValid())
        t->DataCredito = c;
}
