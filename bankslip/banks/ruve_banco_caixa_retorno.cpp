// Caixa: CNAB 240 and 400 return readers and their code tables.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

qint64 caixaInteiro(const QString& text, qint64 padrao = 0) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : padrao;
}

Currency caixaValor(const QString& text) {
    return Currency((long double)caixaInteiro(text) / 100.0L);
}

QDate caixaData(const QString& dia, const QString& mes, const QString& ano) {
    const QString texto = dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano;
    if (texto == QLatin1String("00/00/00") || texto == QLatin1String("00/00/0000"))
        return QDate();
    QDate d =
        QDate::fromString(texto, ano.size() == 2 ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy"));
    if (d.isValid() && ano.size() == 2 && d.year() < 2000)
        d = d.addYears(100);
    return d;
}

struct CaixaOcorrencia {
    int codigo;
    T tipo;
    const char* descricao; // nullptr: the type has no code back
};

const std::vector<CaixaOcorrencia>& caixaOcorrencias240() {
    static const std::vector<CaixaOcorrencia> t{
        {1, T::toRetornoSolicitacaoImpressaoTituloConfirmada,
         "01-Solicitação de Impressão de Títulos Confirmada"},
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório"},
        {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
        {26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
        {35, T::toRetornoConfirmacaoInclusaoBancoSacado, "35-Confirmação de Inclusão Banco de Sacado"},
        {36, T::toRetornoConfirmacaoAlteracaoBancoSacado, "36-Confirmação de Alteração Banco de Sacado"},
        {37, T::toRetornoConfirmacaoExclusaoBancoSacado, "37-Confirmação de Exclusão Banco de Sacado"},
        {38, T::toRetornoEmissaoBloquetoBancoSacado, "38-Emissão de Bloquetos de Banco de Sacado"},
        {39, T::toRetornoManutencaoSacadoRejeitada, "39-Manutenção de Sacado Rejeitada"},
        {40, T::toRetornoEntradaTituloBancoSacadoRejeitada,
         "40-Entrada de Título via Banco de Sacado Rejeitada"},
        {41, T::toRetornoManutencaoBancoSacadoRejeitada, "41-Manutenção de Banco de Sacado Rejeitada"},
        {44, T::toRetornoBaixaOuLiquidacaoEstornada, "44-Estorno de Baixa / Liquidação"},
        {45, T::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
        {46, T::toRetornoLiquidadoOnLine, "46-Liquidação On-line"},
        {47, T::toRetornoEstornoLiquidacaoOnLine, "47-Estorno de Liquidação On-line"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
        {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {61, T::toRetornoConfirmacaoAlteracaoValorNominal,
         "61-Confirmação de Alteração do Valor Nominal do Título"},
        {62, T::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
    };
    return t;
}

const std::vector<CaixaOcorrencia>& caixaOcorrencias400() {
    static const std::vector<CaixaOcorrencia> t{
        {1, T::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
        {2, T::toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
        {3, T::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
        {4, T::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
        {5, T::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
        {6, T::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
        {7, T::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
        {8, T::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
        {9, T::toRetornoDadosAlterados, "09-Alteração Confirmada"},
        {10, T::toRetornoAlteracaoReemissaoBloquetoConfirmada,
         "10-Alteração com Reemissão de Bloqueto Confirmada"},
        {11, T::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
         "11-Alteração da Opção de Protesto para Devolução Confirmada"},
        {12, T::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
         "12-Alteração da Opção de Devolução para Protesto Confirmada"},
        {20, T::toRetornoTituloEmSer, "20-Em Ser"},
        {21, T::toRetornoLiquidado, "21-Liquidação"},
        {22, T::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
        {23, T::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
        {25, T::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
        {26, T::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
        {27, T::toRetornoProtestoSustado, "27-Sustação de Protesto"},
        {28, T::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
        {29, T::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
        {30, T::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
        {31, T::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
        {32, T::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
        {33, T::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
        {34, T::toRetornoDebitoTarifas, "34-Tarifas Diversas"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, nullptr},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, nullptr},
        {53, T::toRetornoTituloDDARecusadoCIP, nullptr},
        {99, T::toRetornoRegistroRecusado, "99-Rejeição do Título"},
    };
    return t;
}

const char* const kCaixaCanais[] = {nullptr,
                                    nullptr,
                                    "Casa Lotérica",
                                    "Agências CAIXA",
                                    "Compensação Eletrônica",
                                    "Compensação Convencional",
                                    "Internet Banking",
                                    "Correspondente Bancário",
                                    "Em Cartório",
                                    "Comandada Banco",
                                    "Comandada Cliente via Arquivo",
                                    "Comandada Cliente On-line",
                                    "Decurso Prazo - Cliente",
                                    "Decurso Prazo - Banco",
                                    "Protestado"};

const QHash<int, QString>& caixaTarifas240() {
    static const QHash<int, QString> t{
        {1, "01-Tarifa de Extrato de Posição"},
        {2, "02-Tarifa de Manutenção de Título Vencido"},
        {3, "03-Tarifa de Sustação"},
        {4, "04-Tarifa de Protesto"},
        {5, "05-Tarifa de Outras Instruções"},
        {6, "06-Tarifa de Outras Ocorrências"},
        {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
        {8, "08-Custas de Protesto"},
        {9, "09-Custas de Sustação de Protesto"},
        {10, "10-Custas de Cartório Distribuidor"},
        {11, "11-Custas de Edital"},
        {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
        {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "14-Tarifa Sobre Reapresentação Automática"},
        {15, "15-Banco de Sacados"},
        {16, "16-Tarifa Sobre Informações Via Fax"},
        {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
        {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
        {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
        {20, "20-Emissão de Bloqueto Padrão CAIXA"},
        {21, "21-Emissão de Bloqueto/Carnê"},
        {31, "31-Emissão de Aviso de Vencido"},
        {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
        {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
    };
    return t;
}

const QHash<int, QString>& caixaRejeicoes240() {
    static const QHash<int, QString> t{
        {1, "01-Código do Banco Inválido"},
        {8, "08-Nosso Número Inválido"},
        {9, "09-Nosso Número Duplicado"},
        {45, "45-Nome do Sacado Não Informado"},
        {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não "
             "cadastrado\" "
             "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
        {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
        {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
        {99, "99-Código de DDD inválido"},
    };
    return t;
}

const QHash<int, QString>& caixaRecusas400() {
    static const QHash<int, QString> t{
        {1, "Remessa sem registro tipo 0"},
        {15, "Literal Remessa Inválida para fase de Testes"},
        {17, "Identificação na CAIXA inválida (Nosso Número)"},
        {22, "Literal REM.TST válida somente para a fase de Testes"},
        {24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
        {25, "Dígito do Nosso Número não confere"},
        {53, "“USO DA EMPRESA” obrigatório"},
        {54, "Remessa sem registro tipo 9"},
        {56, "Identificacao inválida da empresa na CAIXA"},
        {57, "Identificacao inválida da empresa na CAIXA"},
        {58, "Identificacao inválida da empresa na CAIXA"},
        {59, "Identificacao inválida da empresa na CAIXA"},
        {71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
    };
    return t;
}

const QHash<int, QString>& caixaCanais400() {
    static const QHash<int, QString> t{
        {2, "02-Unidade Lotérica"},
        {3, "03-Agências CAIXA"},
        {4, "04-Compensação Eletrônica"},
        {6, "06-Internet Banking"},
        {7, "07-Correspondente CAIXAqui"},
        {8, "08-Em Cartório"},
        {9, "09-Comandada Banco"},
        {10, "10-Comandada Cliente via Arquivo"},
        {11, "11-Comandada Cliente On-line"},
    };
    return t;
}

const QHash<int, QString>& caixaComandosTarifa400() {
    static const QHash<int, QString> t{
        {1, "01-Entrada de Título"},
        {2, "02-Pedido de Baixa"},
        {3, "03-Concessão de Abatimento"},
        {4, "04-Cancelamento de Abatimento"},
        {5, "05-Alteração de Vencimento"},
        {6, "06-Alteração do uso da Empresa"},
        {7, "07-Alteração do Prazo de Protesto"},
        {8, "08-Alteração do Prazo de Devolução"},
        {9, "09-Alteração de outros dados"},
        {10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
        {11, "11-Alteração da opção de Protesto para Devolução"},
        {12, "12-Alteração da opção de Devolução para Protesto"},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

namespace talvex::bankslip {
namespace {
const std::vector<CaixaOcorrencia>& caixaTabelaDoLayout(TRUVeBoleto* comp) {
    return comp->LayoutRemessa == TRUVeLayoutRemessa::c240 ? caixaOcorrencias240() : caixaOcorrencias400();
}
} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeCaixaEconomica::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const auto& o : caixaTabelaDoLayout(boleto()))
        if (o.codigo == CodOcorrencia)
            return o.tipo;
    return T::toTipoOcorrenciaNenhum;
}

QString TRUVeCaixaEconomica::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    for (const auto& o : caixaTabelaDoLayout(boleto()))
        if (o.tipo == TipoOcorrencia && o.descricao)
            return padLeft(QString::number(o.codigo), 2);
    return QString();
}

QString TRUVeCaixaEconomica::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    for (const auto& o : caixaTabelaDoLayout(boleto()))
        if (o.tipo == TipoOcorrencia && o.descricao)
            return QString::fromUtf8(o.descricao);
    return QString();
}

QString TRUVeCaixaEconomica::CodigoLiquidacao_Descricao(int CodLiquidacao) {
    if (CodLiquidacao < 0 || CodLiquidacao >= int(std::size(kCaixaCanais)) || !kCaixaCanais[CodLiquidacao])
        return QString();
    return QString::fromUtf8(kCaixaCanais[CodLiquidacao]);
}

QString TRUVeCaixaEconomica::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const QString outros = padLeft(QString::number(CodMotivo), 2) + QStringLiteral(" - Outros Motivos");
    if (boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240) {
        switch (TipoOcorrencia) {
        case T::toRetornoAlteracaoOutrosDadosRejeitada:
        case T::toRetornoInstrucaoRejeitada:
        case T::toRetornoRegistroConfirmado:
        case T::toRetornoRegistroRecusado:
            return caixaRejeicoes240().value(CodMotivo, outros);
        case T::toRetornoBaixado:
        case T::toRetornoLiquidado:
            if (CodMotivo >= 2 && CodMotivo <= 14)
                return padLeft(QString::number(CodMotivo), 2) + QLatin1Char('-') +
                       CodigoLiquidacao_Descricao(CodMotivo);
            return outros;
        case T::toRetornoDebitoTarifas:
            return caixaTarifas240().value(CodMotivo, outros);
        default:
            return QString();
        }
    }
    switch (TipoOcorrencia) {
    case T::toRetornoBaixado:
    case T::toRetornoLiquidado:
        return caixaCanais400().value(CodMotivo, outros);
    case T::toRetornoRegistroRecusado:
        return caixaRecusas400().value(CodMotivo);
    case T::toRetornoTarifaDeManutencaoDeTitulosVencidos:
        return caixaComandosTarifa400().value(CodMotivo);
    default:
        return QString();
    }
}

void TRUVeCaixaEconomica::caixaMotivoNumerico(TRUVeTitulo* ATitulo, const QString& ACodigo) {
    const qint64 n = caixaInteiro(ACodigo);
    if (n == 0)
        return;
    ATitulo->MotivoRejeicaoComando << QString::number(n);
    ATitulo->DescricaoMotivoRejeicaoComando
        << CodMotivoRejeicaoToDescricao(ATitulo->OcorrenciaOriginal.Tipo, int(n));
}

void TRUVeCaixaEconomica::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString header = ARetorno.value(0);
    if (caixaInteiro(header.mid(0, 3), -1) != Numero())
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") +
                             Nome());
    const QString nome = header.mid(72, 30).trimmed();
    const QString agencia = header.mid(52, 5).trimmed();
    const bool seis = header.mid(163, 3) == QLatin1String("047");
    const QString codigo = seis ? header.mid(58, 6).trimmed() : header.mid(58, 5).trimmed();
    const QString digito = seis ? header.mid(64, 1) : header.mid(63, 1);
    comp->NumeroArquivo = int(caixaInteiro(header.mid(157, 6)));
    // The file's inscription type only decides where its tax id stands; the assignor keeps its own.
    const bool fisica = header.mid(17, 1) == QLatin1String("1");
    const QString lote = ARetorno.value(1);
    const QString inscricao =
        fisica ? lote.mid(22, 11).trimmed().right(11) : lote.mid(18, 15).trimmed().right(14);
    comp->DataArquivo = caixaData(lote.mid(191, 2), lote.mid(193, 2), lote.mid(197, 2));
    comp->DataCreditoLanc = caixaData(lote.mid(199, 2), lote.mid(201, 2), lote.mid(205, 2));

    ValidarDadosRetorno(agencia, codigo + digito, inscricao, true);
    if (comp->LeCedenteRetorno) {
        cedente->TipoInscricao = lote.mid(17, 1) == QLatin1String("1") ? TRUVePessoaCedente::pFisica
                                                                       : TRUVePessoaCedente::pJuridica;
        cedente->Nome = nome;
        cedente->SetCNPJCPF(inscricao);
        cedente->SetAgencia(agencia);
        cedente->AgenciaDigito = QStringLiteral("0");
        cedente->SetConta(codigo);
        cedente->ContaDigito = digito;
        cedente->CodigoCedente = codigo + digito;
    }
    comp->ListadeBoletos().Clear();

    TRUVeTitulo* titulo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& l = ARetorno.at(i);
        const QString segmento = l.mid(13, 1);
        if (segmento == QLatin1String("T")) {
            titulo = comp->CriarTituloNaLista();
            titulo->SeuNumero = l.mid(105, 25).trimmed();
            titulo->NumeroDocumento = l.mid(58, 11);
            const QString codigoOcorrencia = l.mid(15, 2);
            titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(caixaInteiro(codigoOcorrencia)));
            titulo->OcorrenciaOriginal.SetCodeFromReturn(codigoOcorrencia);
            const QString pessoa = l.mid(132, 1);
            if (pessoa == QLatin1String("0"))
                titulo->Sacado.Pessoa = TRUVePessoa::pOutras;
            else if (pessoa == QLatin1String("1"))
                titulo->Sacado.Pessoa = TRUVePessoa::pFisica;
            else if (pessoa == QLatin1String("2"))
                titulo->Sacado.Pessoa = TRUVePessoa::pJuridica;
            titulo->Sacado.CNPJCPF = l.mid(133, 15);
            titulo->Sacado.NomeSacado = l.mid(148, 40);
            titulo->SetVencimento(caixaData(l.mid(73, 2), l.mid(75, 2), l.mid(79, 2)));
            titulo->SetValorDocumento(caixaValor(l.mid(81, 15)));
            titulo->ValorDespesaCobranca = caixaValor(l.mid(198, 15));
            titulo->SetNossoNumero(l.mid(41, 15));
            const qint64 modalidade = caixaInteiro(l.mid(39, 2));
            titulo->SetCarteira(modalidade != 0 ? ModalidadeToCarteira(int(modalidade)) : QString());
            if (codigoOcorrencia == QLatin1String("06") || codigoOcorrencia == QLatin1String("09") ||
                codigoOcorrencia == QLatin1String("17")) {
                titulo->CodigoLiquidacao = l.mid(213, 2);
                titulo->CodigoLiquidacaoDescricao =
                    CodigoLiquidacao_Descricao(int(caixaInteiro(l.mid(213, 2))));
                const qint64 forma = caixaInteiro(l.mid(215, 2));
                titulo->Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                                : forma == 2 ? QStringLiteral("Cheque")
                                                             : QString();
            } else if (codigoOcorrencia == QLatin1String("02") || codigoOcorrencia == QLatin1String("03") ||
                       codigoOcorrencia == QLatin1String("26") || codigoOcorrencia == QLatin1String("30")) {
                caixaMotivoNumerico(titulo, l.mid(213, 2));
            }
            const qint64 banco = caixaInteiro(l.mid(96, 3), -1);
            titulo->Liquidacao.Banco = int(banco == 0 ? 104 : banco);
            titulo->Liquidacao.Agencia = l.mid(99, 5);
            titulo->Liquidacao.Origem.clear();
        } else if (!titulo) {
            continue;
        } else if (segmento == QLatin1String("U")) {
            if (caixaInteiro(l.mid(137, 6)) != 0)
                titulo->DataOcorrencia = caixaData(l.mid(137, 2), l.mid(139, 2), l.mid(141, 4));
            if (caixaInteiro(l.mid(145, 6)) != 0)
                titulo->DataCredito = caixaData(l.mid(145, 2), l.mid(147, 2), l.mid(149, 4));
            titulo->ValorMoraJuros = double(caixaValor(l.mid(17, 15)).toLongDouble());
            titulo->ValorDesconto = caixaValor(l.mid(32, 15));
            titulo->ValorAbatimento = caixaValor(l.mid(47, 15));
            titulo->ValorIOF = caixaValor(l.mid(62, 15));
            titulo->ValorPago = caixaValor(l.mid(77, 15));
            titulo->ValorRecebido = caixaValor(l.mid(92, 15));
            titulo->ValorOutrasDespesas = caixaValor(l.mid(107, 15));
            titulo->ValorOutrosCreditos = caixaValor(l.mid(122, 15));
        } else if (segmento == QLatin1String("W")) {
            const QString motivo = l.mid(28, 2);
            titulo->MotivoRejeicaoComando << motivo;
            bool numero = false;
            const int n = motivo.trimmed().toInt(&numero);
            // A motive that is no number stays as text, without a description to look up.
            titulo->DescricaoMotivoRejeicaoComando
                << (numero ? CodMotivoRejeicaoToDescricao(
                                 CodOcorrenciaToTipo(int(caixaInteiro(l.mid(15, 2)))), n)
                           : motivo);
        }
    }
}

void TRUVeCaixaEconomica::LerRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString header = ARetorno.value(0);
    if (caixaInteiro(header.mid(76, 3), -1) != Numero())
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") +
                             Nome());
    const QString nome = header.mid(46, 30).trimmed();
    const QString agencia = header.mid(26, 4);
    const QString codigo = header.mid(30, 7).trimmed();
    comp->NumeroArquivo = int(caixaInteiro(header.mid(389, 5)));
    comp->DataArquivo = caixaData(header.mid(94, 2), header.mid(96, 2), header.mid(98, 2));
    ValidarDadosRetorno(agencia, codigo, QString(), true);
    if (comp->LeCedenteRetorno) {
        cedente->Nome = nome;
        cedente->SetAgencia(agencia);
        cedente->CodigoCedente = codigo;
    }
    comp->ListadeBoletos().Clear();
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& l = ARetorno.at(i);
        if (!l.startsWith(QLatin1Char('1')) && !l.startsWith(QLatin1Char('7')))
            continue;
        TRUVeTitulo* titulo = comp->CriarTituloNaLista();
        titulo->SeuNumero = l.mid(31, 25);
        titulo->NumeroDocumento = l.mid(116, 10);
        const QString codigoOcorrencia = l.mid(108, 2);
        titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(caixaInteiro(codigoOcorrencia)));
        titulo->OcorrenciaOriginal.SetCodeFromReturn(codigoOcorrencia);
        titulo->DataOcorrencia = caixaData(l.mid(110, 2), l.mid(112, 2), l.mid(114, 2));
        titulo->SetVencimento(caixaData(l.mid(146, 2), l.mid(148, 2), l.mid(150, 2)));
        titulo->SetValorDocumento(caixaValor(l.mid(152, 13)));
        titulo->ValorIOF = caixaValor(l.mid(214, 13));
        titulo->ValorAbatimento = caixaValor(l.mid(227, 13));
        titulo->ValorDesconto = caixaValor(l.mid(240, 13));
        titulo->ValorRecebido = caixaValor(l.mid(253, 13));
        titulo->ValorMoraJuros = double(caixaValor(l.mid(266, 13)).toLongDouble());
        titulo->ValorOutrosCreditos = caixaValor(l.mid(279, 13));
        const qint64 modalidade = caixaInteiro(l.mid(56, 2));
        titulo->SetCarteira(modalidade != 0 ? ModalidadeToCarteira(int(modalidade)) : QString());
        titulo->SetNossoNumero(l.mid(58, 15));
        titulo->ValorDespesaCobranca = caixaValor(l.mid(175, 13));
        titulo->DataCredito = caixaData(l.mid(293, 2), l.mid(295, 2), l.mid(297, 2));
        if (titulo->OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado)
            caixaMotivoNumerico(titulo, l.mid(79, 2));
    }
}
