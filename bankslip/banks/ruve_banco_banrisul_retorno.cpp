// Banrisul: the CNAB 240 and CNAB 400 return readers, occurrence and motive tables.
#include "bankslip/banks/ruve_banco_banrisul.h"

#include "bankslip/banks/ruve_banco_banrisul_registros.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// The return occurrences of each layout; a type reads back as the first code of it, its text that of the
// code (the 400 codes 9 and 11 read as other occurrences and are never given back).
// clang-format off
const TabelaOcorrenciasRetorno kOcorrencias240{
    .linhas = {
        {2, T::toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
        {4, T::toRetornoTransferenciaCarteira, "04–Reembolso e Transf. ou Transf. de Carteira"},
        {5, T::toRetornoReembolsoDevolucaoDescontoVendor, "05–Reembolso e Devolucao Desconto e Vendor"},
        {6, T::toRetornoLiquidado, "06–Liquidação"},
        {7, T::toRetornoLiquidadoParcialmente, "07–Liquidação Parcial"},
        {9, T::toRetornoBaixado, "09–Baixa"},
        {11, T::toRetornoTituloEmSer, "11–Títulos em Carteira (em ser)"},
        {12, T::toRetornoAbatimentoConcedido, "12–Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoAbatimentoCancelado, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoVencimentoAlterado, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, T::toRetornoProtestoImediatoFalencia, "15–Confirmação de Protesto Imediato por Falencia"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19–Confirmação Recebimento Instrução de Protesto"},
        {20, T::toRetornoInstrucaoCancelada, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEntradaEmCartorio, "23–Remessa a Cartório"},
        {24, T::toRetornoReservado, "24–Reservado"},
        {25, T::toRetornoBaixaPorProtesto, "25–Protestado e Baixado"},
        {26, T::toRetornoInstrucaoRejeitada, "26–Instrução Rejeitada"},
        {27, T::toRetornoDadosAlterados, "27–Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28–Débito de Tarifas/Custo"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30–Alteração de Dados Rejeitada"},
        {999, T::toRetornoEmTransito, "AB – Cobrança a Creditar (em trânsito)*"},
    },
    .codigoFora = "02",
    .textoPeloCodigo = true,
};

// Kept apart from kOcorrencias240 because the same code can mean different things: 15 is a protest
// for bankruptcy there and a payment at the notary here, and 30 is a refused change there and a
// collection to be credited here. Codes 9 and 11 sit under lidos because they share one type.
const TabelaOcorrenciasRetorno kOcorrencias400{
    .linhas = {
        {2, T::toRetornoRegistroConfirmado, "02–Confirmação de entrada"},
        {3, T::toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
        {4, T::toRetornoBaixaLiquidadoEdital, "04-Baixa de Título Liquidado por Edital"},
        {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, T::toRetornoLiquidadoParcialmente, "07-Liquidação Parcial"},
        {8, T::toRetornoLiquidadoSaldoRestante, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções"},
        {12, T::toRetornoAbatimentoConcedido, "12-Concessão de Abatimento"},
        {13, T::toRetornoAbatimentoCancelado, "13-Cancelamento de Abatimento"},
        {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Pagamento em Cartório"},
        {16, T::toRetornoDadosAlterados, "16-Alteração de Dados"},
        {18, T::toRetornoAlteracaoInstrucao, "18-Alteração de Instruções"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Instrução Protesto"},
        {20, T::toRetornoInstrucaoCancelada, "20-Confirmação de Instrução para Sustar Protesto"},
        {21, T::toRetornoAguardandoAutorizacaoProtestoEdital, "21-Aguardando Autorização para Protesto por Edital"},
        {22, T::toRetornoProtestoSustado, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
        {23, T::toRetornoEntradaEmCartorio, "23-Confirmação da Entrada em Cartório"},
        {25, T::toRetornoBaixadoPorDevolucao, "25-Devolução, Liquidado Anteriormente"},
        {26, T::toRetornoDevolvidoPeloCartorio, "26-Devolvido pelo Cartório - Erro de Informação"},
        {30, T::toRetornoCobrancaCreditar, "30-Cobrança a Creditar"},
        {31, T::toRetornoTransitoPagoCartorio, "31-Título em Trânsito pago em Cartório"},
        {32, T::toRetornoReembolsoTransferenciaDescontoVendor, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
        {33, T::toRetornoReembolsoDevolucaoDescontoVendor, "33-Reembolso e Devolução Desconto e Vendor"},
        {34, T::toRetornoReembolsoNaoEfetuado, "34-Reembolso não Efetuado por Falta de Saldo"},
        {40, T::toRetornoBaixaPorProtesto, "40-Baixa de Títulos Protestados"},
        {41, T::toRetornoDespesasProtesto, "41-Despesas de Aponte"},
        {42, T::toRetornoRecebimentoInstrucaoAlterarDados, "42-Alteração de Título"},
        {43, T::toRetornoRelacaoDeTitulos, "43-Relação de Títulos"},
        {44, T::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "44-Manutenção Mensal"},
        {45, T::toRetornoSustacaoEnvioCartorio, "45-Sustação de Cartório e Envio de Título a Cartório"},
        {46, T::toRetornoDebitoTarifas, "46-Fornecimento de Formulário Pré-Impresso"},
        {47, T::toRetornoPagadorDDA, "47-Confirmação de Entrada-Pagador DDA"},
        {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
        {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
        {999, T::toRetornoEmTransito, "Outras ocorrências"},
    },
    .codigoFora = "02",
    .descricaoFora = "Outras ocorrências",
    .lidos = {
        {9, T::toRetornoOutrasOcorrencias, "09-Devolução Automática"},
        {11, T::toRetornoOutrasOcorrencias, "11-Arquivo Levantamento"},
    },
    .textoPeloCodigo = true,
};
// clang-format on

// Motives of an entry, instruction or change refused: the FEBRABAN texts as the bank publishes them.
const QHash<int, const char*>& motivosRejeicao() {
    // These texts carry their own number, unlike those of the other motive tables, so nothing may
    // be put in front of them. The numbering has gaps, such as 3, 6 and 7, and a code in a gap
    // gets the caller's fallback. The keys must stay unique, as QHash holds one value for each.
    static const QHash<int, const char*> t = {
        {1, "01-Código do Banco inválido"},
        {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
        {4, "04-Código do movimento não permitido para a carteira"},
        {5, "05-Código do movimento inválido"},
        {8, "08-Nosso Número inválido"},
        {9, "09-Nosso Número duplicado"},
        {10, "10-Carteira inválida"},
        {15, "15-Características da cobrança incompatíveis"},
        {16, "16-Data de vencimento inválida"},
        {17, "17-Data de vencimento anterior à data de emissão"},
        {18, "18-Vencimento fora do prazo de operação"},
        {20, "20-Valor do título inválido"},
        {21, "21-Espécie do título inválida"},
        {23, "23-Aceite inválido"},
        {24, "24-Data de emissão inválida"},
        {25, "25-Data de emissão posterior à data de entrada"},
        {26, "26-Código de juros de mora inválido"},
        {27, "27-Valor/taxa de juros de mora inválido"},
        {28, "28-Código do desconto inválido"},
        {29, "29-Valor do desconto maior ou igual ao valor do título"},
        {30, "30-Desconto a conceder não confere"},
        {32, "32-Valor do IOF inválido"},
        {33, "33-Valor do abatimento inválido"},
        {34, "34-Valor do abatimento maior ou igual ao valor do título"},
        {37,
         "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
        {38, "38-Prazo para protesto inválido"},
        {39, "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras "
             "R,S,N e X"},
        {40, "40-Título com ordem de protesto emitida"},
        {41, "41-Pedido de cancelamento/sustação para título sem instrução de protesto"},
        {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
        {43, "43-Prazo para baixa/devolução inválido"},
        {44, "44-Código da moeda inválido"},
        {45, "45-Nome do Pagador inválido ou alteração do Pagador não permitida"},
        {46, "46-Tipo/número de inscrição do Pagador inválidos"},
        {47, "47-Endereço do Pagador não informado"},
        {48, "48-CEP inválido"},
        {49, "49-CEP sem praça de cobrança"},
        {50, "50-CEP referente a um banco correspondente"},
        {52, "52-Unidade da Federação inválida"},
        {53, "53-Tipo/número de inscrição do Sacador/Avalista inválidos"},
        {54, "54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório"},
        {57, "57-Código da multa inválido"},
        {58, "58-Data da multa inválida"},
        {59, "59-Valor/percentual da multa inválido"},
        {60, "60-Movimento para título não cadastrado - alteração ou devolução"},
        {62, "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
        {63, "63-Entrada para título já cadastrado"},
        {79, "79-Data de juros de mora inválida"},
        {80, "80-Data do desconto inválida"},
        {81, "81-CEP do Pagador inválido"},
        {83, "83-Nome do Sacador/Avalista inválido"},
        {84, "84-Endereço do Sacador/Avalista inválido"},
        {86, "86-Seu número inválido (para retorno de alteração)"},
    };
    return t;
}

const QHash<int, const char*>& motivosBaixa() {
    // Motives of a title written off. The keys are numbers, so the letter code AA cannot be a row
    // and is answered before the lookup.
    static const QHash<int, const char*> t = {
        {9, "Comandado Banco"},
        {10, "Comandado cliente Arquivo"},
        {11, "Comandado cliente On-Line"},
        {12, "Decurso prazo - cliente"},
    };
    return t;
}

const QHash<int, const char*>& motivosTarifa() {
    // Motives of a fee charge. As with motivosBaixa, AA is handled by the caller; the numbered
    // rows run from 1 to 11 without a gap.
    static const QHash<int, const char*> t = {
        {1, "Tarifa de extrato de posição"},
        {2, "Tarifa de manutenção de título vencido"},
        {3, "Tarifa de sustação e envio para cartório"},
        {4, "Tarifa de protesto"},
        {5, "Tarifa de outras instruções"},
        {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
        {7, "Tarifa de envio de duplicata ao sacado"},
        {8, "Custas de protesto"},
        {9, "Custas de Sustação de Protesto"},
        {10, "Custas do cartório distribuidor"},
        {11, "Reservado"},
    };
    return t;
}

const QHash<int, const char*>& motivosLiquidacao() {
    // Shared by a normal settlement and one after a write-off or without registration. The numbers
    // overlap with the other tables: 4 is electronic clearing here and a protest fee in
    // motivosTarifa.
    static const QHash<int, const char*> t = {
        {1, "Por saldo - Reservado"},
        {2, "Por conta (parcial)"},
        {3, "No próprio banco"},
        {4, "Compensação Eletrônica"},
        {5, "Compensação Convencional"},
        {6, "Por meio Eletrônico"},
        {7, "Reservado"},
        {8, "Em Cartório"},
    };
    return t;
}

const QHash<int, const char*>& motivosEmSer() {
    // Motives of a title still in the portfolio, a type that of the two occurrence tables just
    // kOcorrencias240 has, as code 11. In kOcorrencias400 code 11 reads as another occurrence, so
    // this table does not apply to it.
    static const QHash<int, const char*> t = {
        {70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
        {76, "Banco aguarda cópia autenticada do documento"},
        {77, "Título selecionado falta seu número"},
        {78, "Título rejeitado pelo cartório por estar irregular"},
        {79, "Título não selecionado - praça não atendida"},
        {80, "Cartório aguarda autorização para protestar por edital"},
        {90, "Protesto sustado por solicitação do cedente"},
        {91, "Protesto sustado por alteração no vencimento"},
        {92, "Aponte cobrado de título sustado"},
        {93, "Protesto sustado por alteração no prazo do protesto"},
        {95, "Entidade Pública"},
        {97, "Título em cartório"},
    };
    return t;
}
// clang-format on

QString fromTable(const QHash<int, const char*>& t, int codigo, const QString& fallback) {
    // constFind looks the code up once and, unlike operator[] on a hash that can change, adds no
    // row for an unknown key. The literals hold accented letters and are decoded as UTF-8, so this
    // source must stay in that encoding.
    const auto it = t.constFind(codigo);
    return it != t.constEnd() ? QString::fromUtf8(it.value()) : fallback;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Both tables live at namespace scope, so a pointer to either stays valid for as long as the
// program runs.
const TabelaOcorrenciasRetorno* TRUVeBanrisul::OcorrenciasRetorno() {
    return OcorrenciasDoLayout(kOcorrencias240, kOcorrencias400);
}

// Turns the number into text and lets the other overload decide. The text of a number can never be
// AA or A4, so the descriptions tied to those letter codes are reached just through the QString
// overload.
QString TRUVeBanrisul::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, QString::number(CodMotivo));
}

QString TRUVeBanrisul::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                    const QString& CodMotivo) {
    // The tables are keyed by number, so the motive is converted once here. The letter codes are
    // matched further down on the original text, because the number no longer tells them apart.
    const int numero = int(integerOrZero(CodMotivo));
    // Prepared before the switch because each branch may end with it. For a refused entry with
    // motive 3, which motivosRejeicao lacks, the answer is the 3 fitted to two characters followed
    // by " - Outros Motivos".
    const QString outros = fitLeft(QString::number(numero), 2) + QStringLiteral(" - Outros Motivos");
    // Trimmed first, so a code read with spaces around it still matches. Just the write-off and
    // fee branches look at this flag.
    const bool aa = CodMotivo.trimmed() == QLatin1String("AA");
    // The occurrence type chooses the table, since a motive number means nothing by itself: 9 is a
    // duplicate number for a refused entry, an order from the bank for a write-off and a protest
    // fee for a charge.
    switch (TipoOcorrencia) {
    case T::toRetornoAlteracaoDadosRejeitados:
    case T::toRetornoInstrucaoRejeitada:
    case T::toRetornoRegistroRecusado:
        return fromTable(motivosRejeicao(), numero, outros);
    case T::toRetornoBaixado:
        // This test has to come before the lookup; motivosBaixa has no row for letters and the
        // motive would end as an unnamed one.
        if (aa)
            return QStringLiteral("Baixa por pagamento");
        return fromTable(motivosBaixa(), numero, outros);
    case T::toRetornoDebitoTarifas:
        if (aa)
            return QStringLiteral("Tarifa de formulário Pré-Impresso");
        return fromTable(motivosTarifa(), numero, outros);
    case T::toRetornoLiquidado:
    case T::toRetornoLiquidadoAposBaixaOuNaoRegistro:
        return fromTable(motivosLiquidacao(), numero, outros);
    // A confirmed entry has no numbered table. A4 is the one motive with a text of its own, and
    // the others get the fallback.
    case T::toRetornoRegistroConfirmado:
        return CodMotivo.trimmed() == QLatin1String("A4") ? QStringLiteral("Sacado DDA") : outros;
    case T::toRetornoTituloEmSer:
        return fromTable(motivosEmSer(), numero, outros);
    // Types without a table, partial settlement among them, still get a text that shows the motive
    // number, so the caller never receives an empty description.
    default:
        return outros;
    }
}

// Reads the file in three steps: file header, lot header, then the detail lines, where a T segment
// opens a title and the U and Y segments after it complete that same title. Headers are checked
// first, and a wrong bank or account ends the reading before the title list is touched.
void TRUVeBanrisul::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // value() gives an empty string for an index past the end of the list, so a list without lines
    // reaches the record reader instead of an out-of-range access. The last argument is the line
    // number counted from 1.
    const CnabRecordReader header(banrisul::retornoHeaderArquivo240(), ARetorno.value(0), 1);
    if (header.integer("banco", -1) != Numero())
        throw ERUVeBoleto(QLatin1Char('"') + comp->NomeArqRetorno +
                          QStringLiteral("\" não é um arquivo de retorno do(a) ") + Nome().toUpper());
    // Opened after the bank check, so that a file of another bank is refused for that reason and
    // not over the content of its second line.
    const CnabRecordReader lote(banrisul::retornoHeaderLote240(), ARetorno.value(1), 2);
    const QString geral = QStringLiteral("Não foi possível realizar a leitura do arquivo de retorno \"") +
                          comp->NomeArqRetorno + QStringLiteral("\" do(a) ") + Nome().toUpper();

    // Agency, account and inscription come from the lot header, not from the file header; the
    // layout used for the file header has no fields with those names.
    const QString agencia = lote.trimmed("agencia");
    const QString conta = lote.trimmed("conta");
    const QString inscricao = cnabDigitosLidos(lote, "inscricao");
    // The validation error knows nothing of the file, so it is raised again with the file name and
    // bank in front. This method has not yet written to comp at this point.
    try {
        ValidarDadosRetorno(agencia, conta, inscricao, false);
    } catch (const ERUVeException& e) {
        throw ERUVeBoleto(geral + QStringLiteral(":\r\n") + e.Message());
    }
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("data");
    // The credit date is a field of the lot header, while the file number and file date come from
    // the file header.
    comp->DataCreditoLanc = lote.date("dataCredito");
    // Only a caller that asked for it has its beneficiary replaced by the one in the file. The
    // first item is true for inscription type 1, the value that marks a person in the T segment as
    // well.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({header.text("tipoInscricao") == QLatin1String("1"), header.trimmed("nome"),
                               inscricao, agencia, lote.trimmed("agenciaDigito"), conta,
                               lote.trimmed("contaDigito"), std::nullopt, lote.trimmed("convenio")},
                              {.tipoDepois = true, .tolerante = true});

    // Emptied after both headers were accepted, so a refusal by the checks above leaves the titles
    // of an earlier reading in place.
    comp->ListadeBoletos().Clear();
    QStringList falhas;
    // The title opened by the latest T segment. It stays null until the first one, and the U and Y
    // branches test it, so such a line ahead of any T is passed over.
    TRUVeTitulo* titulo = nullptr;
    qsizetype linhaT = -1;
    // Starts after the two headers and stops before the last two lines, the places of the lot and
    // file trailers. With six lines i takes 2 and 3; with four or fewer the loop does not run.
    for (qsizetype i = 2; i + 2 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        const int numeroLinha = int(i + 1);
        const QChar segmento = cnab240::segmentoDe(linha);
        try {
            if (segmento == QLatin1Char('T')) {
                // Set before anything in this branch can throw, so that a failure here is reported
                // for this segment and not for the previous title.
                linhaT = i;
                const CnabRecordReader t(banrisul::retornoSegmentoT240(), linha, numeroLinha);
                titulo = comp->CriarTituloNaLista();
                const QString tipo = t.text("tipoInscricaoPagador");
                // The inscription field is wider than either number. A CPF has 11 digits and a
                // CNPJ 14, so taking that many from the right drops the fill in front:
                // 000012345678901 becomes 12345678901 for a person.
                if (tipo == QLatin1String("1")) {
                    titulo->Sacado().Pessoa = TRUVePessoa::pFisica;
                    titulo->Sacado().CNPJCPF = t.text("inscricaoPagador").right(11);
                } else if (tipo == QLatin1String("2")) {
                    titulo->Sacado().Pessoa = TRUVePessoa::pJuridica;
                    titulo->Sacado().CNPJCPF = t.text("inscricaoPagador").right(14);
                } else {
                    // With any other type the length of the number is unknown, so the field is
                    // kept whole.
                    titulo->Sacado().Pessoa = TRUVePessoa::pOutras;
                    titulo->Sacado().CNPJCPF = t.text("inscricaoPagador");
                }
                titulo->Sacado().NomeSacado = t.trimmed("nomeSacado");
                titulo->NumeroDocumento = t.trimmed("numeroDocumento");
                // A blank number falls back to the document number, which must therefore be read
                // before this. The test uses a trimmed copy, but a number that is present keeps
                // its spaces.
                const QString seu = t.text("seuNumero");
                titulo->SeuNumero = seu.trimmed().isEmpty() ? titulo->NumeroDocumento : seu;
                titulo->SetCarteira(t.text("carteira"));
                // Cut to the maximum length first and trimmed afterwards, so the limit counts
                // columns of the field, leading spaces included.
                titulo->SetNossoNumero(t.text("nossoNumero").left(TamanhoMaximoNossoNum()).trimmed());
                // A due date that does not make a valid date is not passed on, and the title keeps
                // the one it was created with.
                if (const QDate v = t.date("vencimento"); v.isValid())
                    titulo->SetVencimento(v);
                titulo->SetValorDocumento(Currency(t.amount("valor")));
                titulo->ValorDespesaCobranca = Currency(t.amount("tarifa"));
                const QString codigo = t.text("movimento");
                titulo->OcorrenciaOriginal.Tipo = codigo == QLatin1String("AB")
                                                      ? CodOcorrenciaToTipo(999)
                                                      : CodOcorrenciaToTipo(int(t.integer("movimento")));
                // The code is stored beside the type, with the same 999 for AB, so that both point
                // at the same row.
                titulo->OcorrenciaOriginal.SetCodeFromReturn(
                    codigo == QLatin1String("AB") ? QStringLiteral("999") : codigoOcorrenciaLido(codigo));
                // Comes after the occurrence is set. The call receives the title but no type, and
                // a motive can be described only when the type is known.
                LerMotivosRetorno(titulo, t.view("motivos"), MotivoRetorno::Texto);
            } else if (segmento == QLatin1Char('U') && titulo) {
                // Adds the amounts and dates to the title opened by the last T segment.
                // ValorRecebido takes the net amount here, whereas LerDetalheRetorno400 fills it
                // from valorPago.
                const CnabRecordReader u(banrisul::retornoSegmentoU240(), linha, numeroLinha);
                titulo->ValorMoraJuros = u.amount("juros");
                titulo->ValorDesconto = Currency(u.amount("desconto"));
                titulo->ValorAbatimento = Currency(u.amount("abatimento"));
                titulo->ValorIOF = Currency(u.amount("iof"));
                titulo->ValorPago = Currency(u.amount("valorPago"));
                titulo->ValorRecebido = Currency(u.amount("valorLiquido"));
                titulo->ValorOutrasDespesas = Currency(u.amount("outrasDespesas"));
                titulo->ValorOutrosCreditos = Currency(u.amount("outrosCreditos"));
                titulo->DataOcorrencia = u.date("dataOcorrencia");
                titulo->DataCredito = u.date("dataCredito");
            } else if (segmento == QLatin1Char('Y') && titulo) {
                const CnabRecordReader y(banrisul::retornoSegmentoY240(), linha, numeroLinha);
                // A Y segment without a url leaves the title's QR code untouched.
                if (!y.trimmed("url").isEmpty())
                    titulo->QrCode()->PIXQRCodeDeRetorno(y.trimmed("url"), y.trimmed("txId"), titulo);
            }
        } catch (const ECnabCampoInvalido&) {
            // A field that cannot be read refuses the whole file, not one title.
            throw;
        } catch (const ERUVeException& e) {
            // U and Y segments do not move linhaT, so a failure in one of them is reported at the
            // T segment that opened the title. The loop then goes on with the next line.
            const qsizetype de = linhaT >= 0 ? linhaT : i;
            falhas << QStringLiteral(" - Linhas %1 e %2: %3").arg(de).arg(de + 1).arg(e.Message());
        }
    }
    // Raised after the loop, so one message lists all the titles that failed instead of stopping
    // at the first.
    if (!falhas.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("No arquivo de retorno \"") + comp->NomeArqRetorno +
            QStringLiteral("\", não foi possível realizar a leitura do(s) seguinte(s) título(s):\r\n") +
            falhas.join(QStringLiteral("\r\n")));
}

// Checks the bank, settles how agency and account are split, compares them with the beneficiary
// and then stores the file data. It has to run before the detail records, because it also sets the
// length of nosso número they rely on.
void TRUVeBanrisul::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(banrisul::retornoHeader400(), ARetorno.value(0), 1);
    if (header.integer("banco", -1) != Numero())
        throw ERUVeBoleto(QLatin1Char('"') + comp->NomeArqRetorno +
                          QStringLiteral("\" não é um arquivo de retorno do(a) ") + Nome().toUpper());

    QString agencia = header.trimmed("agencia");
    QString conta = header.trimmed("conta");
    // Four columns of agency and nine of account give 13 digits. When just 12 are found, the
    // agency has three: 123456789012 followed by a space first reads as 1234 and 56789012, and is
    // split again as 123 and 456789012.
    if ((onlyDigits(agencia) + onlyDigits(conta)).size() == 12) {
        // The same line is opened under the other layout. Just agency and account are taken from
        // it; the remaining fields still come from header.
        const CnabRecordReader tres(banrisul::retornoHeader400AgenciaDeTres(), ARetorno.value(0), 1);
        // Brought back to four characters, the width an agency has under the usual split.
        agencia = fitLeft(tres.trimmed("agencia"), 4);
        conta = tres.trimmed("conta");
    }
    // Compared as numbers made of the digits alone, so leading zeros and punctuation do not
    // matter: 0012-3 equals 123. The account is held against CodigoCedente. The check is skipped
    // when the beneficiary is to be taken from the file, as there is then nothing to compare with.
    if (!comp->LeCedenteRetorno &&
        (integerOrZero(onlyDigits(agencia)) != integerOrZero(onlyDigits(cedente->Agencia())) ||
         integerOrZero(onlyDigits(conta)) != integerOrZero(onlyDigits(cedente->CodigoCedente))))
        throw ERUVeBoleto(QStringLiteral("Agência\\Conta do arquivo inválido"));
    // Stored after the checks, so a refused header leaves the file number and date of comp as they
    // were.
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("data");
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {std::nullopt, header.trimmed("nome"), std::nullopt, agencia, QString(), conta, QString()});

    // The nosso número read keeps its two check digits; the component gives the bank its 8 back afterwards.
    SetTamanhoMaximoNossoNum(10);
}

// Fills a title the caller has already created from a record already opened, so it adds nothing to
// the list and checks no line type itself.
void TRUVeBanrisul::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    // The ten columns are passed whole, number and check digits together. This needs the maximum
    // length of 10 that LerHeaderRetorno400 sets.
    titulo->SetNossoNumero(d.text("nossoNumero"));
    titulo->SeuNumero = d.text("seuNumero");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    titulo->SetCarteira(d.text("carteira"));
    titulo->SetValorDocumento(d.currency("valor"));
    LerQuantiasRetorno(titulo, d, {"abatimento", "desconto"});
    titulo->ValorRecebido = d.currency("valorPago");
    LerQuantiasRetorno(titulo, d, {"juros", "outrosCreditos", "despesaCobranca", "outrasDespesas"});
    // Two tests: a zero field means no due date and is not parsed at all, and a field that is not
    // zero is still used just when it makes a valid date.
    if (d.integer("vencimento") != 0)
        if (const QDate v = d.date("vencimento"); v.isValid())
            titulo->SetVencimento(v);
    // A title without a credit date has zeros here; DataCredito then keeps its previous value.
    if (d.integer("dataCredito") != 0)
        titulo->DataCredito = d.date("dataCredito");
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    // Sets the occurrence on the title and gives its code back as a number. It must stay ahead of
    // the motives, whose meaning depends on the occurrence.
    const int codigo = TomarOcorrenciaDoRetorno(titulo, d, CodigoOcorrencia::Lido);
    // Motives are read for three codes of kOcorrencias400: entry refused, data changed and
    // instructions changed. For the other codes the motive columns are left unread.
    if (codigo == 3 || codigo == 16 || codigo == 18)
        LerMotivosRetorno(titulo, d.view("motivos"), MotivoRetorno::Texto);
}
