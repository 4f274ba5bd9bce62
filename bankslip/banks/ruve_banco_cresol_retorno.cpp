// Cresol SC/RS: the CNAB 400 return reader and the motive tables.
#include "bankslip/banks/ruve_banco_cresol.h"

#include "bankslip/banks/ruve_banco_cresol_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <initializer_list>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// One motive of a group: compared as a number, or as a text when `texto` is set.
struct CresolMotivo {
    // Ignored when texto is set; those rows carry 0 here as a filler.
    int numero;
    // Compared exactly, case included, with the trimmed motive, so "g2" does not match a "G2" row.
    const char* texto;
    // Returned whole as UTF-8 and already starting with the code, so the lookup adds no prefix to
    // it.
    const char* descricao;
};

// The lists do not own their rows: an initializer_list only points at an array. That works for
// kCresolGrupos, a namespace-scope constant whose arrays live as long as it does; a group
// assembled from temporaries and kept for later would point at dead rows.
struct CresolGrupoMotivos {
    // The occurrence types that share these motives. The lookup stops at the first group holding
    // the type, so a type listed again in a later group would have no effect there.
    std::initializer_list<T> tipos;
    std::initializer_list<CresolMotivo> motivos;
    const char* semLinha; // what follows the motive when no row has it
};

// Both endings begin with " - " because they are glued straight onto the two-character motive, as
// in "21 - Outros Motivos".
const char* const kOutros = " - Outros Motivos";
const char* const kNaoIdentificados = " - Motivos não identificados";

// Registration and rejection motives 0 to 99. The rows without a text of their own name the motive and send
// the reader to the bank's table.
const char* const kCresolRejeicoes[100] = {
    "00-Ocorrência aceita, entrada confirmada",
    "01-Código do Banco Inválido",
    "02-Código do Registro Detalhe Inválido",
    "03-Código da Ocorrência Inválido",
    "04-Código de Ocorrência não Permitida para a Carteira",
    "05-Código de Ocorrência não Numérico",
    nullptr,
    "07-Agência/Conta/Dígito Inválido",
    "08-Nosso Número Inválido",
    "09-Nosso Número Duplicado",
    "10-Carteira Inválida",
    nullptr,
    nullptr,
    "13-Identificação da Emissão do Bloqueto Inválida",
    nullptr,
    nullptr,
    "16-Data de Vencimento Inválida",
    nullptr,
    "18-Vencimento Fora do Prazo de Operação",
    nullptr,
    "20-Valor do Título Inválido",
    "21-Espécie do Título Inválida",
    "22-Espécie não Permitida para a Carteira",
    nullptr,
    "24-Data de Emissão Inválida",
    nullptr,
    nullptr,
    nullptr,
    "28-Código do Desconto Inválido",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "38-Prazo para Protesto Inválido",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "44-Agência Beneficiário não Prevista",
    "45-Nome do Pagador não Informado",
    "46-Tipo/Número de Inscrição do Pagador Inválidos",
    "47-Endereço do Pagador não Informado",
    "48-CEP Inválido",
    nullptr,
    "50-CEP Irregular - Banco Correspondente",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "63-Entrada para Título já Cadastrado",
    nullptr,
    "65-Limite Excedido",
    "66-Número Autorização Inexistente",
    nullptr,
    "68-Débito não Agendado - Erro nos Dados de Remessa",
    "69-Débito não Agendado - Pagador não Consta no Cadastro de Autorizante",
    "70-Débito não Agendado - Beneficiário não Autorizado pelo Pagador",
    "71-Débito não Agendado - Beneficiário não Participa do Débito Automático",
    "72-Débito não Agendado - Código de Moeda Diferente de R$",
    "73-Débito não Agendado - Data de Vencimento Inválida",
    "74-Débito não Agendado - Conforme seu Pedido, Título não Registrado",
    "75-Débito não Agendado - Tipo de Número de Inscrição do Debitado Inválido",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "87-e-mail/SMS enviado",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "99-Rejeição da alteração do número do título dado pelo cedente",
};
// The lookup uses the motive number as the index, so a row's position is its code. Adding or
// dropping a row in the middle, a nullptr included, would shift the texts after it to the wrong
// motives. The size of 100 also matches the 0 to 99 range test made before indexing.
static_assert(sizeof(kCresolRejeicoes) / sizeof(kCresolRejeicoes[0]) == 100);

// clang-format off
const CresolGrupoMotivos kCresolGrupos[] = {
    {{T::toRetornoAbatimentoCancelado}, {{0, nullptr, "00-Ocorrência aceita, abatimento cancelado"}}, kOutros},
    {{T::toRetornoAbatimentoConcedido}, {{0, nullptr, "00-Ocorrência aceita, abatimento concedido"}}, kOutros},
    {{T::toRetornoLiquidadoEmCartorio}, {{0, nullptr, "00-Ocorrência aceita, liquidação em cartório"}}, kOutros},
    {{T::toRetornoRecebimentoInstrucaoSustarProtesto},
     {{0, nullptr, "00-Ocorrência aceita, sustação de protesto"}}, kOutros},
    {{T::toRetornoVencimentoAlterado}, {{0, nullptr, "00-Ocorrência aceita, vencimento alterado"}}, kOutros},
    {{T::toRetornoBaixadoInstAgencia},
     {{0, nullptr, "00-Baixado conforme instrucoes na agencia"},
      {14, nullptr, "14-Titulo protestado"},
      {15, nullptr, "15-Titulo excluido"},
      {16, nullptr, "16-Titulo baixado pelo banco por decurso de prazo"},
      {20, nullptr, "20-Titulo baixado e transferido para desconto"}}, kOutros},
    {{T::toRetornoBaixaRejeitada},
     {{0, nullptr, "00-Ocorrência aceita, baixa rejeitada"},
      {4, nullptr, "04-Codigo de ocorrencia nao permitido para a carteira"},
      {7, nullptr, "07-Agencia\\Conta\\Digito invalidos"},
      {8, nullptr, "08-Nosso numero invalido"},
      {10, nullptr, "10-Carteira invalida"},
      {15, nullptr, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
      {40, nullptr, "40-Titulo com ordem de protesto emitido"},
      {42, nullptr, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
      {60, nullptr, "60-Movimento para titulo nao cadastrado"},
      {77, nullptr, "77-Transferencia para desconto nao permitido para a carteira"},
      {85, nullptr, "85-Titulo com pagamento vinculado"}}, kOutros},
    {{T::toRetornoDesagendamentoDebitoAutomatico},
     {{81, nullptr, "81-Tentativas esgotadas, baixado"},
      {82, nullptr, "82-Tentativas esgotadas, pendente"},
      {83, nullptr, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
      {84, nullptr, "84-Cancelado pelo sacado e baixado, conforme negociação"}}, kOutros},
    {{T::toRetornoEntradaEmCartorio},
     {{0, "G2", "G2-Título aceito: sem a assinatura do sacado"},
      {0, "G3", "G3-Título aceito: rasurado ou rasgado"},
      {0, "G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
      {0, "G6", "G6-Título aceito: sem endosso ou cedente irregular"},
      {0, "G7", "G7-Título aceito: valor por extenso diferente do valor numérico"}}, kOutros},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, {{48, nullptr, "48-CEP irregular"}}, kOutros},
    {{T::toRetornoOcorrenciasDoSacado},
     {{0, "M2", "M2-Não reconhecimento da dívida pelo sacado"},
      {78, nullptr, "78-Sacado alega que faturamento e indevido"},
      {116, nullptr, "116-Sacado aceita/reconhece o faturamento"}}, kOutros},
    {{T::toRetornoRecebimentoInstrucaoProtestar},
     {{0, "A", "A-Aceito"}, {0, "D", "D-Desprezado"}}, kOutros},
    {{T::toRetornoEntradaNegativacaoRejeitada, T::toRetornoExclusaoNegativacaoRejeitada},
     {{0, "S1", "S1 – Rejeitado pela empresa de negativação parceira."}}, kNaoIdentificados},
    {{T::toRetornoExcusaoNegativacaoOutrosMotivos},
     {{0, "N1", "N1-Decurso de Prazo"},
      {0, "N2", "N2-Determinação Judicial"},
      {0, "N3", "N3-Solicitação de Empresa Conveniada"},
      {0, "N4", "N4-Devolução de Comunicado pelos Correios"},
      {0, "N5", "N5-Diversos"}}, kOutros},
    {{T::toRetornoOcorrenciaInfOutrosMotivos},
     {{0, "N4", "N4-Devolução de Comunicado pelos Correios"}, {0, "N5", "N5-Diversos"}}, kOutros},
    {{T::toRetornoBaixadoViaArquivo, T::toRetornoLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
     {{0, nullptr, "00-Ocorrência aceita, liquidação normal"},
      {1, nullptr, "01-Por Saldo"},
      {2, nullptr, "02-Por Conta"},
      {3, nullptr, "03-Liquidação no Guichê de Caixa em Dinheiro"},
      {4, nullptr, "04-Compensação Eletrônica"},
      {5, nullptr, "05-Compensação Convencional"},
      {6, nullptr, "06-Por Meio Eletrônico"},
      {7, nullptr, "07-Após Feriado Local"},
      {8, nullptr, "08-Em Cartório"},
      {9, nullptr, "09-Comandada Banco"},
      {10, nullptr, "10-Comandada Cliente Arquivo"},
      {11, nullptr, "11-Comandada Cliente On-line"},
      {12, nullptr, "12-Decurso Prazo - Cliente"},
      {13, nullptr, "13-Decurso Prazo - Banco"},
      {14, nullptr, "14-Protestado"},
      {15, nullptr, "15-Título Excluído"},
      {30, nullptr, "30-Liquidação no Guichê de Caixa em Cheque"},
      {31, nullptr, "31-Liquidação em banco correspondente"},
      {32, nullptr, "32-Liquidação Terminal de Auto-Atendimento"},
      {33, nullptr, "33-Liquidação na Internet (Home banking)"},
      {34, nullptr, "34-Liqudado Office Banking"},
      {35, nullptr, "35-Liquidado Correspondente em Dinheiro"},
      {36, nullptr, "36-Liquidado Correspondente em Cheque"},
      {37, nullptr, "37-Liquidado por meio de Central de Atendimento (Telefone)"}}, kOutros},
    {{T::toRetornoDebitoTarifas},
     {{1, nullptr, "01-Tarifa de Extrato de Posição"},
      {2, nullptr, "02-Tarifa de Manutenção de Título Vencido"},
      {3, nullptr, "03-Tarifa de Sustação"},
      {4, nullptr, "04-Tarifa de Protesto"},
      {5, nullptr, "05-Tarifa de Outras Instruções"},
      {6, nullptr, "06-Tarifa de Outras Ocorrências"},
      {7, nullptr, "07-Tarifa de Envio de Duplicata ao Sacado"},
      {8, nullptr, "08-Custas de Protesto"},
      {9, nullptr, "09-Custas de Sustação de Protesto"},
      {10, nullptr, "10-Custas de Cartório Distribuidor"},
      {11, nullptr, "11-Custas de Edital"},
      {12, nullptr, "12-Tarifa Sobre Devolução de Título Vencido"},
      {13, nullptr, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
      {14, nullptr, "14-Tarifa Sobre Reapresentação Automática"},
      {15, nullptr, "15-Tarifa Sobre Rateio de Crédito"},
      {16, nullptr, "16-Tarifa Sobre Informações Via Fax"},
      {17, nullptr, "17-Tarifa Sobre Prorrogação de Vencimento"},
      {18, nullptr, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
      {19, nullptr, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
      {20, nullptr, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}}, kOutros},
    {{T::toRetornoAlteracaoDadosRejeitados, T::toRetornoAlteracaoOutrosDadosRejeitada,
      T::toRetornoComandoRecusado, T::toRetornoInstrucaoRejeitada, T::toRetornoRegistroConfirmado,
      T::toRetornoRegistroRecusado},
     {{0, "A1", "A1-Rejeição da alteração do número controle do participante"},
      {0, "A2", "A2-Rejeição da alteração dos dados do sacado"},
      {0, "A3", "A3-Rejeição da alteração dos dados do sacador/avalista"},
      {0, "A4", "A4-Sacado DDA"},
      {0, "A5", "A5-Registro Rejeitado - Título já Liquidado"},
      {0, "A6", "A6-Código do Convenente Inválido ou Encerrado"},
      {0, "A7", "A7-Título se já encontra na situação Pretendida"},
      {0, "A8", "A8-Valor do Abatimento inválido para cancelamento"},
      {0, "A9", "A9-Não autoriza pagamento parcial"},
      {0, "B1", "B1-Autoriza recebimento parcial"}}, kOutros},
};
// clang-format on

bool cresolGrupoRejeicoes(const CresolGrupoMotivos& g) {
    // The group that may fall back on kCresolRejeicoes is recognised by holding
    // toRetornoRegistroRecusado. Moving that type to another group would move the fallback with
    // it.
    for (const T t : g.tipos)
        if (t == T::toRetornoRegistroRecusado)
            return true;
    return false;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Searches from the specific to the general: the rows of the occurrence's group, then the
// rejection table if the group is the one for rejections, then the group's own ending, and last a
// general text for types that have no group. The same motive can so read differently: "08" is
// "08-Em Cartório" for toRetornoLiquidado but "08-Nosso Número Inválido" for
// toRetornoRegistroRecusado.
QString TRUVeBancoCresolSCRS::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                           const QString& CodMotivo) {
    const QString motivo = CodMotivo.trimmed();
    bool numerico = false;
    // The number lets "6" and "06" find the same row, and numerico tells whether the text was a
    // number at all.
    const qint64 numero = textToInteger(motivo, numerico);
    const QString prefixo = fitLeft(motivo, 2);
    for (const CresolGrupoMotivos& g : kCresolGrupos) {
        // Once a group matches, the code below returns in every case, so later groups are not
        // consulted.
        if (std::find(g.tipos.begin(), g.tipos.end(), TipoOcorrencia) == g.tipos.end())
            continue;
        for (const CresolMotivo& m : g.motivos) {
            // A text row is compared as text and nothing else. Without that choice, motive "00"
            // would match the filler 0 of a row such as "G2". The numerico test in turn keeps a
            // motive made of letters from matching a row by number.
            if (m.texto ? motivo == QLatin1String(m.texto) : (numerico && numero == m.numero))
                return QString::fromUtf8(m.descricao);
        }
        // The range test protects the array index. A rejection motive such as 116 skips the table
        // and gets the group's ending instead.
        if (cresolGrupoRejeicoes(g) && numero >= 0 && numero <= 99) {
            // A nullptr entry is a motive with no text of its own. Motive 11 is one, and yields
            // "11-Motivo de rejeição 11 (consulte a tabela de motivos do banco)".
            if (const char* texto = kCresolRejeicoes[numero])
                return QString::fromUtf8(texto);
            const QString n = fitLeft(QString::number(numero), 2);
            return n + QStringLiteral("-Motivo de rejeição ") + n +
                   QStringLiteral(" (consulte a tabela de motivos do banco)");
        }
        // Reached when the group is known but the motive is not: tariff motive "21" has no row, as
        // that list ends at 20, and gives "21 - Outros Motivos".
        return prefixo + QString::fromUtf8(g.semLinha);
    }
    return prefixo + QString::fromUtf8(kNaoIdentificados);
}

// Gathers what it needs into locals, checks it, and just then writes to the slip component and the
// beneficiary, so a refused file changes neither. The header supplies the company code, name,
// dates and file number; the first detail supplies agency, account and tax id.
void TRUVeBancoCresolSCRS::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header =
        HeaderDoRetorno(cresol::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);
    // The account stands in the first detail; a file of header and trailer only has none.
    const std::optional<CnabRecordReader> conta =
        DetalheDaContaRetorno400(cresol::retornoDetalhe400(), ARetorno);
    const QString codigoEmpresa = header.trimmed("codigoEmpresa");
    // With no detail these stay empty, and the account check below is skipped rather than run on
    // empty values.
    const QString agencia = conta ? conta->trimmed("agencia") : QString();
    const QString numeroConta = conta ? conta->trimmed("conta") : QString();
    // Kind 11 marks a person here and sets how much of the tax id is kept: the last 11 characters,
    // or the last 14 for any other kind. The 240 reader tests a different code, \"2\" for a
    // company.
    const bool fisica = conta && conta->integer("tipoInscricao") == 11;
    const QString documento = conta ? conta->text("inscricao").right(fisica ? 11 : 14) : QString();

    // Both checks come before any title exists.
    if (conta)
        ValidarDadosRetorno(agencia, numeroConta);
    // The company code is compared when the beneficiary is the caller's own; if LeCedenteRetorno
    // is set, the data is to come from the file, so there is nothing to compare with. The
    // registered Convenio is first reduced to digits and fitted to 20 characters, so punctuation
    // in it does not cause a refusal.
    if (!comp->LeCedenteRetorno && codigoEmpresa != fitLeft(onlyDigits(cedente->Convenio), 20))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->Convenio);
    comp->DataArquivo = header.date("dataGravacao");
    comp->DataCreditoLanc = header.date("dataCredito");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // A file without details still delivers its dates and number, set just above, and the company
    // name if asked for. Returning here also guarantees that conta has a value in the lines that
    // follow, which dereference it.
    if (!conta) {
        if (comp->LeCedenteRetorno)
            cedente->Nome = header.trimmed("nomeEmpresa");
        return;
    }
    // The person or company kind is taken from the detail whether or not LeCedenteRetorno is set;
    // the remaining beneficiary data depends on that flag.
    cedente->TipoInscricao = fisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
    // The values are matched by position, so their order must stay that of the structure being
    // filled. The agency and account passed are the same ones that were validated above.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), documento, agencia,
                               QStringLiteral("0"), numeroConta, conta->text("contaDigito")},
                              {.tolerante = true});
}

// Takes the occurrence first, since both the choice of motive field and the motive texts depend on
// it, then the motives, and last the amounts, number, wallet and credit date.
void TRUVeBancoCresolSCRS::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    titulo->SeuNumero = d.text("seuNumero");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    const int codigo = TomarOcorrenciaDoRetorno(titulo, d, CodigoOcorrencia::Lido, "movimento");
    // Occurrence 19 has its answer in confirmacaoProtesto, so the five motive fields are not read
    // for it. The text is fixed here without the lookup: "A" is accepted, and every other value is
    // described as "D - Desprezado".
    if (codigo == 19) {
        const QString motivo = d.text("confirmacaoProtesto");
        titulo->MotivoRejeicaoComando.append(motivo);
        titulo->DescricaoMotivoRejeicaoComando.append(
            motivo == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
    } else {
        // For these occurrences a first motive of "00" has a meaning of its own and goes to the
        // lookup; for the others it is recorded as "Sem Motivo".
        static const int sempre[] = {2, 6, 9, 10, 15, 17};
        const bool primeiroSempre =
            std::find(std::begin(sempre), std::end(sempre), codigo) != std::end(sempre);
        // Counts field positions, not motives kept: it is raised before any continue, so m is 1
        // for motivo1 alone.
        int m = 0;
        for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4", "motivo5"}) {
            const QString motivo = d.text(campo);
            ++m;
            const bool zeros = motivo == QLatin1String("00");
            // Occurrence 14 with "00" in the first field gets "Sem Motivo", while occurrence 6
            // with the same field falls through and has "00" described by the lookup.
            if (m == 1 && zeros && !primeiroSempre) {
                titulo->MotivoRejeicaoComando.append(motivo);
                titulo->DescricaoMotivoRejeicaoComando.append(QStringLiteral("Sem Motivo"));
                continue;
            }
            // Zeros and blanks are dropped from the second field on, but the first is kept
            // whatever it holds, so a title gets at least one motive here. For occurrence 6, the
            // fields "00", "00", blank, "08", "00" leave "00" and "08". The segment T reader
            // differs: it drops "00" in the first field as well.
            if (m > 1 && (zeros || motivo.trimmed().isEmpty()))
                continue;
            titulo->MotivoRejeicaoComando.append(motivo);
            // Appended right after the motive itself, so that both lists stay the same length and
            // an index in one fits the other.
            titulo->DescricaoMotivoRejeicaoComando.append(
                CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, motivo));
        }
    }
    LerValoresDetalhe400(titulo, d);
    titulo->SetNossoNumero(d.text("nossoNumero"));
    titulo->SetCarteira(d.text("carteira"));
    LerQuantiasRetorno(titulo, d, {"despesaCobranca", "outrasDespesas"});
    // A field of zeros means no credit date was sent, and the title then keeps the DataCredito it
    // had.
    if (d.integer("dataCredito") != 0)
        titulo->DataCredito = d.date("dataCredito");
}
