// Sicredi: CNAB 400 and 240 return readers, occurrence tables and rejection motives.
#include "bankslip/banks/ruve_banco_sicredi.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "components/ruve_validador.h"

#include <algorithm>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

qint64 sicrediInteiro(const QString& text, qint64 padrao = 0) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : padrao;
}

Currency sicrediValor(const QString& text) {
    return Currency((long double)sicrediInteiro(text) / 100.0L);
}

// Two-digit years belong to this century; the bank's files start in the 2000s.
QDate sicrediData(const QString& text, const char* formato) {
    QDate d = QDate::fromString(text, QString::fromLatin1(formato));
    if (d.isValid() && qstrcmp(formato, "ddMMyy") == 0 && d.year() < 2000)
        d = d.addYears(100);
    return d;
}

struct SicrediOcorrencia {
    int codigo;
    T tipo;
    const char* descricao;
};

const std::vector<SicrediOcorrencia>& sicrediOcorrencias240() {
    static const std::vector<SicrediOcorrencia> t{
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do desconto"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
        {26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {36, T::toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título Dda Reconhecido Pelo Pagador"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título Dda não Reconhecido Pelo Pagador"},
        // The text carries its own code, as every other row does.
        {91, T::toRetornoIntensaoPagamento, "91-Intenção de pagamento"},
    };
    return t;
}

const std::vector<SicrediOcorrencia>& sicrediOcorrencias400() {
    static const std::vector<SicrediOcorrencia> t{
        {7, T::toRetornoIntensaoPagamento, "07-Intenção de pagamento"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular"},
        {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {29, T::toRetornoRejeicaoSacado, "29-Rejeição do Pagador"},
        {32, T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
        {33, T::toRetornoAlteracaoDadosNovaEntrada, "33-Confirmação de Pedido de Alteração de Outros Dados"},
        {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
        {35, T::toRetornoAceiteSacado, "35-Aceite do Pagador"},
    };
    return t;
}

// Code 10 reads as a write-off in both layouts but has a code back and a text only in the 400 table.
const std::vector<SicrediOcorrencia>& sicrediOcorrenciasComuns() {
    static const std::vector<SicrediOcorrencia> t{
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {9, T::toRetornoBaixadoViaArquivo, "09-Baixa"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação do Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação do Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
        {78, T::toRetornoConfRecPedidoNegativacao, "78-Confirmação de Recebimento de Pedido de Negativação"},
        {79, T::toRetornoConfRecPedidoExclusaoNegativacao,
         "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
        {80, T::toRetornoConfEntradaNegativacao, "80-Confirmação de Entrada de Negativação"},
        {81, T::toRetornoEntradaNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
        {82, T::toRetornoConfExclusaoNegativacao, "82-Confirmação de Exclusão de Negativação"},
        {83, T::toRetornoExclusaoNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
        {84, T::toRetornoExcusaoNegativacaoOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
        {85, T::toRetornoOcorrenciaInfOutrosMotivos, "85-Ocorrência Informacional por Outros Motivos"},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

namespace talvex::bankslip {
namespace {
const std::vector<SicrediOcorrencia>& sicrediTabelaLayout(TRUVeBoleto* comp) {
    return comp->LayoutRemessa == TRUVeLayoutRemessa::c240 ? sicrediOcorrencias240()
                                                           : sicrediOcorrencias400();
}
} // namespace
} // namespace talvex::bankslip

TRUVeTipoOcorrencia TRUVeBancoSicredi::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const auto& o : sicrediTabelaLayout(boleto()))
        if (o.codigo == CodOcorrencia)
            return o.tipo;
    if (CodOcorrencia == 10)
        return T::toRetornoBaixadoInstAgencia;
    for (const auto& o : sicrediOcorrenciasComuns())
        if (o.codigo == CodOcorrencia)
            return o.tipo;
    return T::toRetornoOutrasOcorrencias;
}

QString TRUVeBancoSicredi::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    for (const auto& o : sicrediTabelaLayout(boleto()))
        if (o.tipo == TipoOcorrencia)
            return padLeft(QString::number(o.codigo), 2);
    for (const auto& o : sicrediOcorrenciasComuns())
        if (o.tipo == TipoOcorrencia)
            return padLeft(QString::number(o.codigo), 2);
    // A type the bank has no code for has none: "02" would read as an entry confirmation.
    return QString();
}

QString TRUVeBancoSicredi::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const QString codigo = TipoOcorrenciaToCod(TipoOcorrencia);
    if (codigo.isEmpty())
        return QString();
    for (const auto& o : sicrediTabelaLayout(boleto()))
        if (o.tipo == TipoOcorrencia)
            return QString::fromUtf8(o.descricao);
    for (const auto& o : sicrediOcorrenciasComuns())
        if (o.tipo == TipoOcorrencia)
            return QString::fromUtf8(o.descricao);
    return QString();
}

int TRUVeBancoSicredi::DefinePosicaoNossoNumeroRetorno() {
    return 48;
}

QString TRUVeBancoSicredi::DefineNossoNumeroRetorno(const QString& ALinha) {
    const int tamanho = fpTamanhoMaximoNossoNum - (boleto()->LerNossoNumeroCompleto ? 0 : 1);
    return ALinha.mid(DefinePosicaoNossoNumeroRetorno() - 1, tamanho);
}

void TRUVeBancoSicredi::LerRetorno400(const QStringList& ARetorno) {
    // The bank's size is back after every reading, also after a refused header.
    struct Restore {
        TRUVeBancoSicredi* banco;
        ~Restore() { banco->fpTamanhoMaximoNossoNum = 5; }
    } restore{this};
    fpTamanhoMaximoNossoNum = 20;
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString header = ARetorno.value(0);
    if (sicrediInteiro(header.mid(76, 3), -1) != Numero())
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") +
                             Nome());
    const QString codigo = header.mid(26, 5).trimmed();
    QString inscricao = header.mid(31, 14).trimmed();
    comp->NumeroArquivo = int(sicrediInteiro(header.mid(110, 7)));
    comp->DataArquivo = sicrediData(header.mid(94, 8), "yyyyMMdd");
    if (!comp->LeCedenteRetorno) {
        if (codigo != onlyDigits(cedente->CodigoCedente))
            throw ERUVeBoleto(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    } else {
        // The configured assignor is replaced only when the user asked to take it from the file.
        TRUVePessoaCedente tipo = TRUVePessoaCedente::pJuridica;
        if (!inscricao.startsWith(QLatin1String("0000000000"))) {
            if (!TRUVeValidador::ValidarCNPJ(inscricao).isEmpty()) {
                inscricao = inscricao.mid(3, 11);
                tipo = TRUVePessoaCedente::pFisica;
            }
            cedente->TipoInscricao = tipo;
            cedente->SetCNPJCPF(inscricao);
        } else {
            cedente->TipoInscricao = tipo;
        }
        cedente->CodigoCedente = codigo;
    }
    comp->ListadeBoletos().Clear();
    fpTamanhoMaximoNossoNum = 9;

    TRUVeTitulo* titulo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& l = ARetorno.at(i);
        if (l.startsWith(QLatin1Char('8'))) {
            if (titulo) {
                titulo->QrCode()->emv = l.mid(134, 256).trimmed();
                titulo->QrCode()->txId = l.mid(20, 35).trimmed();
                titulo->QrCode()->url = l.mid(56, 77).trimmed();
            }
            continue;
        }
        if (!l.startsWith(QLatin1Char('1')))
            continue;
        titulo = comp->CriarTituloNaLista();
        titulo->SetCarteira(l.mid(13, 1));
        int motivos = 1;
        if (titulo->Carteira() == QLatin1String("1") || titulo->Carteira() == QLatin1String("A")) {
            titulo->SetNossoNumero(DefineNossoNumeroRetorno(l));
            titulo->SetVencimento(sicrediData(l.mid(146, 6), "ddMMyy"));
            static const QHash<QString, QString> especies{
                {QString(), QStringLiteral("OS")},
                {QStringLiteral("K"), QStringLiteral("OS")},
                {QStringLiteral("A"), QStringLiteral("DMI")},
                {QStringLiteral("B"), QStringLiteral("DR")},
                {QStringLiteral("C"), QStringLiteral("NP")},
                {QStringLiteral("D"), QStringLiteral("NR")},
                {QStringLiteral("E"), QStringLiteral("NS")},
                {QStringLiteral("G"), QStringLiteral("RC")},
                {QStringLiteral("H"), QStringLiteral("LC")},
                {QStringLiteral("I"), QStringLiteral("ND")},
                {QStringLiteral("J"), QStringLiteral("DSI")},
            };
            const auto e = especies.constFind(l.mid(174, 1).trimmed());
            if (e != especies.constEnd())
                titulo->EspecieDoc = e.value();
            titulo->ValorDespesaCobranca = sicrediValor(l.mid(175, 13));
            titulo->ValorOutrasDespesas = sicrediValor(l.mid(188, 13));
            motivos = 5;
        } else {
            titulo->SetNossoNumero(l.mid(47, 9));
        }
        titulo->SeuNumero = l.mid(116, 10);
        titulo->NumeroDocumento = l.mid(116, 10);
        titulo->SetValorDocumento(sicrediValor(l.mid(152, 13)));
        titulo->ValorAbatimento = sicrediValor(l.mid(227, 13));
        titulo->ValorDesconto = sicrediValor(l.mid(240, 13));
        titulo->ValorRecebido = sicrediValor(l.mid(253, 13));
        titulo->ValorMoraJuros = double(sicrediValor(l.mid(266, 13)).toLongDouble());
        titulo->ValorOutrosCreditos = sicrediValor(l.mid(279, 13));
        if (sicrediInteiro(l.mid(328, 8)) != 0)
            titulo->DataCredito = sicrediData(l.mid(328, 8), "yyyyMMdd");
        const QString codigoOcorrencia = l.mid(108, 2);
        const int ocorrencia = int(sicrediInteiro(codigoOcorrencia));
        titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        titulo->OcorrenciaOriginal.SetCodeFromReturn(padLeft(codigoOcorrencia.trimmed(), 2));
        titulo->DataOcorrencia = sicrediData(l.mid(110, 6), "ddMMyy");
        if (ocorrencia == 19) {
            const QString m = l.mid(294, 1);
            titulo->MotivoRejeicaoComando << m;
            titulo->DescricaoMotivoRejeicaoComando
                << (m == QLatin1String("A") ? QStringLiteral("A - Aceito")
                                            : QStringLiteral("D - Desprezado"));
            continue;
        }
        for (int k = 0; k < motivos; ++k) {
            const QString m = l.mid(318 + 2 * k, 2);
            if (k > 0 && (m == QLatin1String("00") || m.trimmed().isEmpty()))
                continue;
            titulo->MotivoRejeicaoComando << m;
            titulo->DescricaoMotivoRejeicaoComando
                << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, m);
        }
    }
}

void TRUVeBancoSicredi::LerRetorno240(const QStringList& ARetorno) {
    struct Restore {
        TRUVeBancoSicredi* banco;
        ~Restore() { banco->fpTamanhoMaximoNossoNum = 5; }
    } restore{this};
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString header = ARetorno.value(0);
    if (sicrediInteiro(header.mid(0, 3), -1) != Numero())
        throw ERUVeException(QLatin1Char('"') + comp->NomeArqRetorno +
                             QStringLiteral("\" não é um arquivo de retorno do(a) ") + Nome().toUpper());
    const QString nome = header.mid(72, 30).trimmed();
    TRUVePessoaCedente tipo = cedente->TipoInscricao;
    if (comp->LeCedenteRetorno)
        tipo = sicrediInteiro(header.mid(17, 1)) == 1 ? TRUVePessoaCedente::pFisica
                                                      : TRUVePessoaCedente::pJuridica;
    const QString inscricao = tipo == TRUVePessoaCedente::pJuridica ? header.mid(18, 14) : header.mid(21, 11);
    const QString codigo = header.mid(32, 5);
    const QString agencia = header.mid(53, 4);
    const QString agenciaDigito = header.mid(57, 1);
    const QString conta = header.mid(58, 12);
    const QString contaDigito = header.mid(70, 1);
    comp->NumeroArquivo = int(sicrediInteiro(header.mid(157, 6)));
    comp->DataArquivo = sicrediData(header.mid(143, 8), "ddMMyyyy");
    const QString lote = ARetorno.value(1);
    const QString credito = lote.mid(199, 2);
    if (credito != QLatin1String("00") && !credito.trimmed().isEmpty())
        comp->DataCreditoLanc = sicrediData(lote.mid(199, 8), "ddMMyyyy");

    ValidarDadosRetorno(agencia, codigo, QString(), true);
    if (comp->LeCedenteRetorno) {
        cedente->Nome = nome;
        if (!inscricao.startsWith(QLatin1String("0000000000")))
            cedente->SetCNPJCPF(inscricao);
        cedente->CodigoCedente = codigo;
        cedente->SetAgencia(agencia);
        cedente->AgenciaDigito = onlyDigits(agenciaDigito);
        cedente->SetConta(conta);
        cedente->ContaDigito = contaDigito;
        cedente->TipoInscricao = tipo;
    }
    comp->ListadeBoletos().Clear();
    fpTamanhoMaximoNossoNum = 9;

    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& t = ARetorno.at(i);
        if (t.mid(13, 1) != QLatin1String("T"))
            continue;
        // The U of a T is the next line; a trailer there means the file was cut.
        if (i + 2 >= ARetorno.size() || ARetorno.at(i + 1).mid(13, 1) != QLatin1String("U"))
            throw ERUVeBoleto(QStringLiteral("Arquivo de retorno incompleto: o segmento T da linha %1 não é "
                                             "seguido do seu segmento U")
                                  .arg(i + 1));
        const QString& u = ARetorno.at(i + 1);
        const QString y = i + 3 < ARetorno.size() && ARetorno.at(i + 2).mid(13, 1) == QLatin1String("Y")
                              ? ARetorno.at(i + 2)
                              : QString();
        TRUVeTitulo* titulo = comp->CriarTituloNaLista();
        const QString pessoa = t.mid(132, 1);
        titulo->Sacado.Pessoa = pessoa == QLatin1String("1")   ? TRUVePessoa::pFisica
                                : pessoa == QLatin1String("2") ? TRUVePessoa::pJuridica
                                                               : TRUVePessoa::pOutras;
        titulo->Sacado.CNPJCPF = titulo->Sacado.Pessoa == TRUVePessoa::pFisica     ? t.mid(137, 11)
                                 : titulo->Sacado.Pessoa == TRUVePessoa::pJuridica ? t.mid(134, 14)
                                                                                   : t.mid(133, 15);
        titulo->Sacado.NomeSacado = t.mid(148, 40).trimmed();
        titulo->NumeroDocumento = t.mid(58, 15).trimmed();
        titulo->SeuNumero = t.mid(105, 25).trimmed();
        titulo->SetCarteira(t.mid(57, 1));
        titulo->SetNossoNumero(
            (comp->LerNossoNumeroCompleto ? t.mid(37, fpTamanhoMaximoNossoNum) : t.mid(37, 8)).trimmed());
        titulo->SetVencimento(sicrediData(t.mid(73, 8), "ddMMyyyy"));
        titulo->SetValorDocumento(sicrediValor(t.mid(81, 15)));
        titulo->ValorDespesaCobranca = sicrediValor(t.mid(198, 15));
        const QString codigoOcorrencia = t.mid(15, 2);
        titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(sicrediInteiro(codigoOcorrencia)));
        titulo->OcorrenciaOriginal.SetCodeFromReturn(padLeft(codigoOcorrencia.trimmed(), 2));

        titulo->ValorMoraJuros = double(sicrediValor(u.mid(17, 15)).toLongDouble());
        titulo->ValorDesconto = sicrediValor(u.mid(32, 15));
        titulo->ValorAbatimento = sicrediValor(u.mid(47, 15));
        titulo->ValorIOF = sicrediValor(u.mid(62, 15));
        titulo->ValorPago = sicrediValor(u.mid(77, 15));
        titulo->ValorRecebido = sicrediValor(u.mid(92, 15));
        titulo->ValorOutrasDespesas = sicrediValor(u.mid(107, 15));
        titulo->ValorOutrosCreditos = sicrediValor(u.mid(122, 15));
        titulo->DataOcorrencia = sicrediData(u.mid(137, 8), "ddMMyyyy");
        titulo->DataCredito = u.mid(145, 2).trimmed().isEmpty() ? titulo->DataOcorrencia
                                                                : sicrediData(u.mid(145, 8), "ddMMyyyy");
        if (!y.isEmpty()) {
            const QString url = y.mid(81, 77).trimmed();
            const QString txId = y.mid(158, 35).trimmed();
            if (!url.isEmpty() && !txId.isEmpty())
                titulo->QrCode()->PIXQRCodeDinamico(url, txId, titulo);
        }
        for (int k = 0; k < 5; ++k) {
            const QString m = t.mid(213 + 2 * k, 2);
            if (m.trimmed().isEmpty())
                continue;
            titulo->MotivoRejeicaoComando << m;
            titulo->DescricaoMotivoRejeicaoComando
                << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, m);
        }
        i += y.isEmpty() ? 1 : 2;
    }
}
