// Banco da Amazônia: the occurrence and motive tables of its two layouts and the readers of its CNAB 240 and
// CNAB 400 returns. A file is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_amazonia.h"

#include "bankslip/banks/ruve_banco_amazonia_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

struct AmzOcorrencia {
    int codigo;
    O tipo;
    const char* descricao;
};

const std::vector<AmzOcorrencia>& amzOcorrencias240() {
    static const std::vector<AmzOcorrencia> t = {
        {2, O::toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
        {3, O::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
        {4, O::toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
        {5, O::toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
        {6, O::toRetornoLiquidado, "06 – Liquidação"},
        {9, O::toRetornoBaixaAutomatica, "09 – Baixa"},
        {11, O::toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
        {12, O::toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
        {13, O::toRetornoAbatimentoCancelado,
         "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, O::toRetornoVencimentoAlterado,
         "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, O::toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
        {17, O::toRetornoLiquidadoSemRegistro,
         "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, O::toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
        {24, O::toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
        {25, O::toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
        {26, O::toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
        {27, O::toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
        {28, O::toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
        {29, O::toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
        {30, O::toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
        {44, O::toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
        {50, O::toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    };
    return t;
}

// 09 is a write-off and 07 keeps its own code: each code read names what the bank reported.
const std::vector<AmzOcorrencia>& amzOcorrencias400() {
    static const std::vector<AmzOcorrencia> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, O::toRetornoRegistroRecusado, "03-Comando recusado"},
        {5, O::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
        {8, O::toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
        {9, O::toRetornoBaixado, "09-Baixa de Título"},
        {10, O::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, O::toRetornoTituloEmSer, "11-Titulos em Ser"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, O::toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação de recebimento de instruções para protesto"},
        {20, O::toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, O::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
        {22, O::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
        {23, O::toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
        {24, O::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, O::toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, O::toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
        {31, O::toRetornoDescontoConcedido, "31-Conceder desconto"},
        {32, O::toRetornoDescontoCancelado, "32-Não conceder desconto"},
        {33, O::toRetornoDescontoRetificado, "33-Retificar desconto"},
        {34, O::toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
        {35, O::toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
        {36, O::toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
        {37, O::toRetornoDispensarIndexador, "37-Dispensar indexador"},
        {38, O::toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
        {39, O::toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
        {44, O::toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
        {46, O::toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
        {72, O::toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
        {96, O::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, O::toRetornoProtestoSustado, "97-Despesas de Sustação de Protesto"},
        {98, O::toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    };
    return t;
}

const AmzOcorrencia* amzPorCodigo(const std::vector<AmzOcorrencia>& t, int codigo) {
    for (const AmzOcorrencia& o : t)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

const AmzOcorrencia* amzPorTipo(const std::vector<AmzOcorrencia>& t, O tipo, bool cnab400) {
    // Two codes read as one type in CNAB 400; the expenses of a stopped protest have the second.
    if (cnab400 && tipo == O::toRetornoDespesasSustacaoProtesto)
        return amzPorCodigo(t, 97);
    for (const AmzOcorrencia& o : t)
        if (o.tipo == tipo)
            return &o;
    return nullptr;
}

// The refusals the bank's manual names; the others read by their number.
QString amzMotivoRecusa(int codigo) {
    static const QHash<int, const char*> t = {
        {1, "01-Identificação inválida"},
        {2, "02-Variação da carteira inválida"},
        {33, "33-Nosso número já existente"},
        {63, "63-DV do nosso número inválido"},
        {67, "67-Título/carne rejeitado"},
        {73, "73–Numero do controle do participante inválido"},
        {84, "84-Título não localizado na existencia"},
        {99, "99-Outros motivos"},
    };
    if (const char* d = t.value(codigo, nullptr))
        return QString::fromUtf8(d);
    if ((codigo >= 1 && codigo <= 77) || (codigo >= 80 && codigo <= 84))
        return twoDigitCode(codigo) +
               (codigo >= 73 && codigo <= 77 ? QStringLiteral("–") : QStringLiteral("-")) +
               QStringLiteral("Comando recusado");
    return QString();
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeBancoAmazonia::CodOcorrenciaToTipo(int CodOcorrencia) {
    const AmzOcorrencia* o =
        amzPorCodigo(LayoutCnab400() ? amzOcorrencias400() : amzOcorrencias240(), CodOcorrencia);
    return o ? o->tipo : O::toRetornoOutrasOcorrencias;
}

QString TRUVeBancoAmazonia::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    const bool c400 = LayoutCnab400();
    const AmzOcorrencia* o =
        amzPorTipo(c400 ? amzOcorrencias400() : amzOcorrencias240(), TipoOcorrencia, c400);
    return o ? twoDigitCode(o->codigo) : QStringLiteral("02");
}

QString TRUVeBancoAmazonia::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const bool c400 = LayoutCnab400();
    const AmzOcorrencia* o =
        amzPorTipo(c400 ? amzOcorrencias400() : amzOcorrencias240(), TipoOcorrencia, c400);
    return o ? QString::fromUtf8(o->descricao) : QString();
}

QString TRUVeBancoAmazonia::CodOcorrenciaToDescricao(int CodOcorrencia) {
    const AmzOcorrencia* o =
        amzPorCodigo(LayoutCnab400() ? amzOcorrencias400() : amzOcorrencias240(), CodOcorrencia);
    return o ? QString::fromUtf8(o->descricao) : QString();
}

QString TRUVeBancoAmazonia::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    switch (TipoOcorrencia) {
    case O::toRetornoBaixado:
    case O::toRetornoBaixaSolicitada:
    case O::toRetornoDebitoEmConta: {
        static const QHash<int, const char*> t = {
            {0, "00-Solicitada pelo cliente"},
            {14, "14-Protestado"},
            {18, "18-Por alteração de carteira"},
            {19, "19-Débito automático"},
            {31, "31-Liquidado anteriormente"},
            {32, "32-Habilitado em processo"},
            {33, "33-Incobrável por nosso intermédio"},
            {34, "34-Transferido para créditos em liquidação"},
            {46, "46-Por alteração da variação"},
            {47, "47-Por alteração da variação"},
            {51, "51-Acerto"},
            {90, "90-Baixa automática"},
        };
        if (CodMotivo == 15)
            return LayoutCnab400() ? QStringLiteral("15-Protestado") : QStringLiteral("15-Título Excluído");
        if (const char* d = t.value(CodMotivo, nullptr))
            return QString::fromUtf8(d);
        break;
    }
    // Both refusals of a command carry the bank's refusal motives.
    case O::toRetornoComandoRecusado:
    case O::toRetornoRegistroRecusado:
        return amzMotivoRecusa(CodMotivo);
    case O::toRetornoDebitoTarifas: {
        static const char* const t[] = {"01-Tarifa de Extrato de Posição",
                                        "02-Tarifa de Manutenção de Título Vencido",
                                        "03-Tarifa de Sustação",
                                        "04-Tarifa de Protesto",
                                        "05-Tarifa de Outras Instruções",
                                        "06-Tarifa de Outras Ocorrências",
                                        "07-Tarifa de Envio de Duplicata ao Sacado",
                                        "08-Custas de Protesto",
                                        "09-Custas de Sustação de Protesto",
                                        "10-Custas de Cartório Distribuidor",
                                        "11-Custas de Edital",
                                        "12-Tarifa Sobre Devolução de Título Vencido",
                                        "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação",
                                        "14-Tarifa Sobre Reapresentação Automática",
                                        "15-Tarifa Sobre Rateio de Crédito",
                                        "16-Tarifa Sobre Informações Via Fax",
                                        "17-Tarifa Sobre Prorrogação de Vencimento",
                                        "18-Tarifa Sobre Alteração de Abatimento/Desconto",
                                        "19-Tarifa Sobre Arquivo mensal (Em Ser)",
                                        "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"};
        if (CodMotivo >= 1 && CodMotivo <= 20)
            return QString::fromUtf8(t[CodMotivo - 1]);
        break;
    }
    case O::toRetornoLiquidado:
    case O::toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case O::toRetornoLiquidadoEmCartorio:
    case O::toRetornoLiquidadoPorConta:
    case O::toRetornoLiquidadoSemRegistro:
    case O::toRetornoTituloPagoEmCheque: {
        static const QHash<int, const char*> t = {
            {1, "01-Liquidação normal"},
            {2, "02-Liquidação parcial"},
            {3, "03-Liquidação por saldo"},
            {4, "04-Liquidação com cheque a compensar"},
            {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
            {7, "07-Liquidação na apresentação"},
            {9, "09-Liquidação em cartório"},
        };
        if (const char* d = t.value(CodMotivo, nullptr))
            return QString::fromUtf8(d);
        break;
    }
    case O::toRetornoRegistroConfirmado: {
        static const QHash<int, const char*> t = {
            {0, "00-Por meio magnético"},
            {11, "11-Por via convencional"},
            {16, "16-Por alteração do código do cedente"},
            {17, "17-Por alteração da variação"},
            {18, "18-Por alteração de carteira"},
        };
        if (const char* d = t.value(CodMotivo, nullptr))
            return QString::fromUtf8(d);
        break;
    }
    case O::toRetornoTipoCobrancaAlterado:
        if (CodMotivo == 0)
            return QStringLiteral(
                "00-Transferência de título de cobrança simples para descontada ou vice-versa");
        if (CodMotivo == 52)
            return QStringLiteral("52-Reembolso de título vendor ou descontado");
        break;
    default:
        break;
    }
    return QString();
}

namespace {

// A two-character motive as a number; blanks and letters read as motive 0, which the tables know.
int amzMotivo(const QString& m) {
    bool ok = false;
    const int n = m.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// An agency or account of the file without its leading zeros, which the assignor's setters fill again to
// the layout's size; a text that is not a number as read.
QString semZeros(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    return ok ? QString::number(n) : texto;
}

} // namespace

void TRUVeBancoAmazonia::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    if (ALayout == TRUVeLayoutRemessa::c240) {
        m_tamanhoRetorno = 20;
        return;
    }
    // Agreements of up to six characters are read in layout A (titles of type 1 only), longer ones in
    // layout B.
    const bool layoutA = boleto()->Cedente()->Convenio.trimmed().size() < 7;
    fpRetornoDetalhe400 = layoutA ? &amazonia::retornoDetalhe400A() : &amazonia::retornoDetalhe400B();
    fpTiposTituloRetorno400 = layoutA ? QStringLiteral("1") : QStringLiteral("17");
    m_tamanhoRetorno = layoutA ? 11 : 20;
}
void TRUVeBancoAmazonia::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {
    m_tamanhoRetorno = 0;
}

const CnabRecordLayout& TRUVeBancoAmazonia::LayoutRetornoSegmentoT() const {
    return cnab240::segmentoT();
}

void TRUVeBancoAmazonia::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(cnab240::headerArquivo(), ARetorno.value(0), 1);
    ChecarBancoDoRetorno(header.integer("banco", -1));
    const QDate data = header.date("dataGeracao");
    bool numeroOk = false;
    const int numeroArquivo = header.text("numeroArquivo").toInt(&numeroOk);
    const QString nome = header.trimmed("nomeEmpresa");
    const QString documento = onlyDigits(header.text("inscricao"));
    QString convenio = header.text("convenio");
    while (convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    if (!comp->LeCedenteRetorno && documento != onlyDigits(cedente->CNPJCPF()))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"), documento,
                                                cedente->CNPJCPF());
    // The account of the file must be the configured one, leading zeros aside.
    ValidarDadosRetorno(agencia, semZeros(conta));

    m_convenio6Retorno = cedente->Convenio.size() == 6;
    if (data.isValid())
        comp->DataArquivo = data;
    comp->NumeroArquivo = numeroOk ? numeroArquivo : 0;
    if (comp->LeCedenteRetorno) {
        cedente->Nome = nome;
        cedente->SetCNPJCPF(documento);
        cedente->Convenio = convenio;
        cedente->SetAgencia(semZeros(agencia));
        cedente->AgenciaDigito = header.trimmed("agenciaDigito");
        cedente->SetConta(semZeros(conta));
        cedente->ContaDigito = header.trimmed("contaDigito");
    }
    cedente->TipoInscricao = header.text("tipoInscricao") == QLatin1String("1")
                                 ? TRUVePessoaCedente::pFisica
                                 : TRUVePessoaCedente::pJuridica;
}

void TRUVeBancoAmazonia::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    // An agreement of six characters puts the number after six positions of its own.
    AplicarSegmentoT240(ATitulo, AT, onlyDigits(AT.text("nossoNumero").sliced(m_convenio6Retorno ? 6 : 0)),
                        MotivoRetorno::Numero);
}

void TRUVeBancoAmazonia::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    AplicarSegmentoU240(ATitulo, AU);
}

void TRUVeBancoAmazonia::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(amazonia::retornoHeader400(), ARetorno.value(0), 1);
    ChecarBancoDoRetorno(header.integer("banco", -1));
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString codigo = header.trimmed(LayoutA400() ? "codigoA" : "codigoB");
    bool numeroOk = false;
    const int numeroArquivo = header.trimmed("numeroArquivo").toInt(&numeroOk);
    const QDate data = header.date("dataGravacao");
    ValidarDadosRetorno(agencia, semZeros(conta));

    comp->NumeroArquivo = numeroOk ? numeroArquivo : 0;
    if (data.isValid())
        comp->DataArquivo = data;
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.trimmed("nomeEmpresa");
        cedente->SetAgencia(semZeros(agencia));
        cedente->AgenciaDigito = header.text("agenciaDigito");
        cedente->SetConta(semZeros(conta));
        cedente->ContaDigito = header.text("contaDigito");
        cedente->CodigoCedente = codigo;
        cedente->Convenio = codigo;
    }
}

void TRUVeBancoAmazonia::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    t->SeuNumero = r.text("seuNumero");
    t->SetNossoNumero(onlyDigits(r.text("nossoNumero")));
    t->NumeroDocumento = r.text("numeroDocumento");
    const int c = int(r.integer("ocorrencia"));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(c);
    t->OcorrenciaOriginal.SetCodeFromReturn(twoDigitCode(c));
    if (c == 5 || c == 6 || c == 7 || c == 8 || c == 15 || c == 46) {
        t->CodigoLiquidacao = LayoutA400() ? QString::number(c) : r.text("ocorrencia");
        t->CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t->OcorrenciaOriginal.Tipo);
    }
    if (c >= 2 && c <= 10) {
        const QString m = r.text("motivo");
        t->MotivoRejeicaoComando << m;
        t->DescricaoMotivoRejeicaoComando
            << CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, amzMotivo(m));
    }
    LerValoresDetalhe400(t, r);
    t->SetCarteira(r.text("carteira"));
    LerQuantiasRetorno(t, r, {"despesaCobranca", "outrasDespesas"});
    if (const QDate credito = r.date("creditoTitulo"); credito.isValid())
        t->DataCredito = credito;
}

bool TRUVeBancoAmazonia::LayoutA400() const {
    return fpRetornoDetalhe400 == &amazonia::retornoDetalhe400A();
}
