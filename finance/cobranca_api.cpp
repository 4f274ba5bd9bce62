// Accounts that work through the bank's API: the transmission and the query of the bank-slip screen, the
// answer files and the posting of each answer to the instalments and the bank account.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_log.h"
#include "finance/cobranca_bancaria.h"
#include "finance/cobranca_texto.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/base/dialogs.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace talvex::finance {

using namespace cobranca;

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kCobranca = QStringLiteral("Cobrança");

QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString valor(const Currency& c) {
    return valorGrade(c.toDouble());
}
QString valor(long double v) {
    return valorGrade(double(v));
}

// A number the instalments keep in "NOSSO_NUMERO"; anything else is a correspondent number.
bool nossoNumerico(const QString& n) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(n).hasMatch() && n.toLongLong() > 0;
}

// Whether the bank's answer came: a transport failure (a time-out, a dropped connection) leaves no body and
// at most the transport's own 500, and then the bank may or may not hold the title.
bool respondeu(TRUVeBoletoRetornoWS& r) {
    return !r.JSON.trimmed().isEmpty() || (r.HTTPResultCode > 0 && r.HTTPResultCode < 500);
}

// Tokens and keys never reach an answer file: the authorization is only said to be there, and the bank's
// text goes through the masks of the web-service log.
QString mascarar(const QString& texto) {
    return talvex::bankslip::ws::MascararSegredos(texto);
}

QString cabecaResposta(TRUVeBoletoRetornoWS& r) {
    return QStringLiteral("Cod_Retorno=") + r.CodRetorno + kCRLF + QStringLiteral("Msg_Retorno=") +
           r.MsgRetorno + kCRLF + QStringLiteral("Ori_Retorno=") + r.OriRetorno + kCRLF +
           QStringLiteral("HTTP_Result=") + QString::number(r.HTTPResultCode) + kCRLF +
           QStringLiteral("JSON=") + mascarar(r.JSON);
}

QString rejeicoes(TRUVeBoletoRetornoWS& r) {
    QStringList m;
    for (int k = 0; k < r.ListaRejeicao().Count(); ++k) {
        const TRUVeBoletoRejeicao& j = *r.ListaRejeicao()[k];
        m << (j.Codigo.isEmpty() ? j.Mensagem : j.Codigo + QStringLiteral(" - ") + j.Mensagem);
    }
    return m.join(QStringLiteral("; "));
}

// The money of an answer that reaches the instalments and the account: none below zero, none past what the
// instalment's and the account's columns (numeric(18,4)) hold. A bad value refuses the answer it came in,
// naming the field and the title, before anything of that answer is posted.
void validarValores(const TRUVeBoletoTituloRet& T) {
    static const Currency teto = Currency(99999999999999.99);
    const std::pair<const char*, Currency> campos[] = {{"Valor do documento", T.ValorDocumento},
                                                       {"Valor pago", T.ValorPago},
                                                       {"Tarifa de cobrança", T.ValorDespesaCobranca}};
    for (const auto& [nome, v] : campos) {
        if (v >= Currency(0) && v <= teto)
            continue;
        QString titulo = T.NumeroDocumento.trimmed();
        if (titulo.isEmpty())
            titulo = T.NossoNumeroCorrespondente.trimmed();
        if (titulo.isEmpty())
            titulo = T.NossoNumero.trimmed();
        throw EFinanceiro(
            QStringLiteral("O banco devolveu o campo \"%1\" com o valor %2%3, %4; a resposta foi "
                           "recusada inteira e nada dela foi lançado. Consulte o título no banco "
                           "antes de tentar de novo.")
                .arg(QString::fromUtf8(nome), valorGrade(v.toDouble()),
                     titulo.isEmpty() ? QString() : QStringLiteral(" no título ") + titulo,
                     v < Currency(0) ? QStringLiteral("que não pode ser negativo")
                                     : QStringLiteral("acima do que o sistema registra")));
    }
}

std::function<CanalWhatsAppBoleto(QWidget*)>& fabricaWhatsApp() {
    static std::function<CanalWhatsAppBoleto(QWidget*)> f;
    return f;
}

// The rejections of an answer, one entry each, for the answers' file.
QStringList entradasRejeicoes(TRUVeBoletoRetornoWS& R) {
    QStringList r;
    for (int k = 0; k < R.ListaRejeicao().Count(); ++k) {
        const TRUVeBoletoRejeicao& j = *R.ListaRejeicao()[k];
        r << QStringLiteral("[Rejeicao%1]").arg(k) + kCRLF + QStringLiteral("Campo=") + j.Campo + kCRLF +
                 QStringLiteral("Codigo=") + j.Codigo + kCRLF + QStringLiteral("Versao=") + j.Versao + kCRLF +
                 QStringLiteral("Mensagem=") + mascarar(j.Mensagem) + kCRLF + QStringLiteral("Ocorrencia=") +
                 j.Ocorrencia + kCRLF + QStringLiteral("Valor=") + mascarar(j.Valor);
    }
    return r;
}

// The answer's header, data and the slip it names, for the answers' file.
QString entradaCabecalhoRegistro(TRUVeBoletoRetornoWS& R) {
    const TRUVeBoletoTituloRet& T = R.DadosRet.TituloRet;
    const TRUVeBoletoHeader& h = R.Header;
    const TRUVeBoletoDadosRet& d = R.DadosRet;
    return QStringLiteral("HEADER") + kCRLF + QStringLiteral("Versao=") + h.Versao + kCRLF +
           QStringLiteral("Autenticacao=") +
           (h.Autenticacao.isEmpty() ? QString() : talvex::bankslip::ws::kMascara) + kCRLF +
           QStringLiteral("Usuario_Servico=") + h.Usuario_Servico + kCRLF + QStringLiteral("Usuario=") +
           h.Usuario + kCRLF + QStringLiteral("Operacao=") + RUVeBoletoConversao::OperacaoToStr(h.Operacao) +
           kCRLF + QStringLiteral("Indice=") + QString::number(h.Indice) + kCRLF +
           QStringLiteral("Sistema_Origem=") + h.Sistema_Origem + kCRLF + QStringLiteral("Agencia=") +
           h.Agencia() + kCRLF + QStringLiteral("ID_Origem=") + h.Id_Origem + kCRLF +
           QStringLiteral("Data_Hora=") +
           (h.Data_Hora.isValid() ? h.Data_Hora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString()) +
           kCRLF + QStringLiteral("ID_Processo=") + h.Id_Processo + kCRLF + QStringLiteral("DADOS") + kCRLF +
           QStringLiteral("Excessao=") + d.Excecao + kCRLF + QStringLiteral("CONTROLE_NEGOCIAL") + kCRLF +
           QStringLiteral("Origem_Retorno=") + d.ControleNegocial.OriRetorno + kCRLF +
           QStringLiteral("NSU=") + d.ControleNegocial.NSU + kCRLF + QStringLiteral("Cod_Retorno=") +
           d.ControleNegocial.CodRetorno + kCRLF + QStringLiteral("Msg_Retorno=") +
           d.ControleNegocial.Retorno + kCRLF + QStringLiteral("COMPROVANTE") + kCRLF +
           QStringLiteral("Data=") + data(d.Comprovante.Data) + kCRLF + QStringLiteral("Hora=") +
           d.Comprovante.Hora + kCRLF + QStringLiteral("ID_BOLETO") + kCRLF +
           QStringLiteral("Codigo_Barras=") + d.IDBoleto.CodBarras + kCRLF +
           QStringLiteral("Linha_Digitavel=") + d.IDBoleto.LinhaDig + kCRLF +
           QStringLiteral("Nosso_Numero=") + d.IDBoleto.NossoNum + kCRLF + QStringLiteral("URL=") +
           d.IDBoleto.URL + kCRLF + QStringLiteral("CONSULTA_BOLETO") + kCRLF +
           QStringLiteral("Numero_Documento=") + T.NumeroDocumento + kCRLF +
           QStringLiteral("Data_Vencimento=") + data(T.Vencimento) + kCRLF + QStringLiteral("Valor=") +
           valor(T.ValorDocumento) + kCRLF;
}

// The slip registered, for the answers' file.
QString entradaTituloRetorno(const TRUVeBoletoTituloRet& T) {
    return QStringLiteral("TITULO_RETORNO") + kCRLF + QStringLiteral("vencimento_titulo=") +
           data(T.Vencimento) + kCRLF + QStringLiteral("data_processamento=") + data(T.DataProcessamento) +
           kCRLF + QStringLiteral("data_emissao=") + data(T.DataDocumento) + kCRLF +
           QStringLiteral("tipo_carteira_titulo=") + T.Carteira + kCRLF + QStringLiteral("nosso_numero=") +
           T.NossoNumero + kCRLF + QStringLiteral("NossoNumeroCorrespondente=") +
           T.NossoNumeroCorrespondente + kCRLF + QStringLiteral("seu_numero=") + T.SeuNumero + kCRLF +
           QStringLiteral("especie=") + T.EspecieDoc + kCRLF + QStringLiteral("codigo_barras=") +
           T.CodBarras + kCRLF + QStringLiteral("numero_linha_digitavel=") + T.LinhaDig + kCRLF +
           QStringLiteral("local_pagamento=") + T.Mensagem.join(kCRLF) + kCRLF +
           QStringLiteral("uso_banco=") + T.UsoBanco + kCRLF + QStringLiteral("valor_titulo=") +
           valor(T.ValorDocumento) + kCRLF + QStringLiteral("valor_desconto=") + valor(T.ValorDesconto) +
           kCRLF + QStringLiteral("valor_outra_deducao=") + valor(T.ValorDespesaCobranca) + kCRLF +
           QStringLiteral("valor_juro_multa=") + valor(T.ValorMoraJuros) + kCRLF +
           QStringLiteral("valor_outro_acrescimo=") + valor(T.ValorOutrosCreditos) + kCRLF +
           QStringLiteral("valor_total_cobrado=") + valor(T.ValorPago) + kCRLF +
           QStringLiteral("EMV (QrCode) =") + T.EMV + kCRLF +
           QStringLiteral("texto_informacao_cliente_beneficiario=") + T.Informativo.join(kCRLF);
}

// The head of a query's answer, for the answers' file.
QStringList entradasCabecaConsulta(TRUVeBoletoRetornoWS& H) {
    return {cabecaResposta(H),
            QStringLiteral("indicadorContinuidade=") +
                (H.indicadorContinuidade ? QStringLiteral("-1") : QStringLiteral("0")),
            QStringLiteral("proximoIndice=") + QString::number(H.proximoIndice), QStringLiteral(" "),
            QStringLiteral(" ")};
}

// A slip of a listing by period, for the answers' file.
QStringList entradasBoletoLista(const TRUVeBoletoTituloRet& T, int indice) {
    QStringList e;
    const std::pair<const char*, QString> linhas[] = {
        {"NumeroBoleto              = ", T.NossoNumero},
        {"SeuNumero                 = ", T.SeuNumero},
        {"dataRegistro              = ", data(T.DataRegistro)},
        {"dataVencimento            = ", data(T.Vencimento)},
        {"valorOriginal             = ", valor(T.ValorDocumento)},
        {"valorPago                 = ", valor(T.ValorPago)},
        {"dataMovimento             = ", data(T.DataMovimento)},
        {"dataCredito               = ", data(T.DataCredito)},
        {"valorJuros                = ", valor(T.ValorMoraJuros)},
        {"valorMulta                = ", valor(T.ValorMulta)},
        {"valorOutrasDespesas       = ", valor(T.ValorOutrasDespesas)},
        {"valorDesconto             = ", valor(T.ValorDesconto)},
        {"NossoNumeroCorrespondente = ", T.NossoNumeroCorrespondente},
        {"carteiraConvenio          = ", T.Carteira},
        {"variacaoCarteiraConvenio  = ", QString::number(T.Modalidade)},
        {"codigoEstadoTituloCobranca= ", T.CodigoEstadoTituloCobranca},
        {"estadoTituloCobranca      = ", T.EstadoTituloCobranca},
        {"contrato                  = ", T.Contrato},
        {"EMV (QrCodePix)           = ", T.EMV},
        {"LinhaDigitavel            = ", T.LinhaDig}};
    e << QStringLiteral("[Boletos Index            = %1]").arg(indice, 3, 10, QLatin1Char('0'));
    for (const auto& [rotulo, texto] : linhas)
        e << QString::fromLatin1(rotulo) + texto;
    e << QStringLiteral("  ---  ");
    return e;
}

// A slip queried by itself, for the answers' file.
QStringList entradasBoletoDetalhe(const TRUVeBoletoTituloRet& T, int indice) {
    QStringList e;
    const std::pair<const char*, QString> linhas[] = {
        {"numeroBoletoBB = ", T.NossoNumero},
        {"dataRegistro = ", data(T.DataRegistro)},
        {"dataVencimento = ", data(T.Vencimento)},
        {"valorOriginal = ", valor(T.ValorDocumento)},
        {"carteiraConvenio = ", T.Carteira},
        {"variacaoCarteiraConvenio = ", QString::number(T.Modalidade)},
        {"codigoEstadoTituloCobranca = ", T.CodigoEstadoTituloCobranca},
        {"estadoTituloCobranca = ", T.EstadoTituloCobranca},
        {"contrato = ", T.Contrato},
        {"dataMovimento = ", data(T.DataMovimento)},
        {"dataCredito = ", data(T.DataCredito)},
        {"valorAtual = ", valor(T.ValorAtual)},
        {"valorPago = ", valor(T.ValorPago)},
        {"NossoNumeroCorrespondente = ", T.NossoNumeroCorrespondente},
        {"EMV (QrCode Pix) = ", T.EMV}};
    e << QStringLiteral("[Boletos Index = %1]").arg(indice, 3, 10, QLatin1Char('0'));
    for (const auto& [rotulo, texto] : linhas)
        e << QString::fromLatin1(rotulo) + texto;
    e << QStringLiteral("  ---  ");
    return e;
}

} // namespace

struct TCobrancaBancaria::ParcelaAPI {
    int id = 0, codcli = 0;
    QString razaoSocial;
    QDate vcto;
    double valorPago = 0, percentual = 0;
    bool agrupado = false;
};

const QString& TCobrancaBancaria::SemRespostaDoBanco() {
    static const QString t = QStringLiteral("sem resposta do banco: consulte antes de reenviar");
    return t;
}

void DefinirCanalWhatsAppBoleto(std::function<CanalWhatsAppBoleto(QWidget*)> fabrica) {
    fabricaWhatsApp() = std::move(fabrica);
}

CanalWhatsAppBoleto CanalWhatsAppBoletoDoPrograma(QWidget* parent) {
    return fabricaWhatsApp() ? fabricaWhatsApp()(parent) : CanalWhatsAppBoleto();
}

// ----------------------------------------------------------------------------------------------------------
// Posting one answer

QList<TCobrancaBancaria::ParcelaAPI>
TCobrancaBancaria::parcelasDaResposta(const TRUVeBoletoTituloRet& T, const QString& doc, bool transmissao) {
    // Only instalments of this account's bank and account, and of the screen's list when it lists any.
    QString sql = QStringLiteral(
        R"(select v."ID_VCTOVENDA", v."CODCLI", v."VCTO", v."VALORPAGO", v."BOLETO_AGRUPADO", )"
        R"(v."BOLETO_AGRUPADO_PERCENT", c."RAZAOSOC" from "VCTOVENDA" v left join "CADCLI" c on )"
        R"(c."CODCLI" = v."CODCLI" where v."NUM_BANCO" = :banco and v."NUM_CONTA" = :conta and )");
    QVariantMap p{{QStringLiteral("banco"), conta("NUMBANCO")}, {QStringLiteral("conta"), conta("NUMCC")}};
    const QString nosso = T.NossoNumeroCorrespondente.trimmed();
    if (!doc.isEmpty()) {
        sql += QStringLiteral(R"(v."NUMERO_DOC" = :chave)");
        p.insert(QStringLiteral("chave"), doc);
    } else if (!transmissao && !T.LinhaDig.trimmed().isEmpty()) {
        sql += QStringLiteral(R"(v."LINHA_DIGITAVEL" = :chave)");
        p.insert(QStringLiteral("chave"), T.LinhaDig.trimmed());
    } else if (nossoNumerico(nosso)) {
        sql += QStringLiteral(R"(v."NOSSO_NUMERO" = cast(:chave as numeric))");
        p.insert(QStringLiteral("chave"), QString::number(nosso.toLongLong()));
    } else {
        sql += QStringLiteral(R"(v."NOSSO_NUMERO_CORRESPONDENTE" = :chave)");
        p.insert(QStringLiteral("chave"), nosso);
    }
    if (!m_listadasAPI.isEmpty()) {
        QStringList ids;
        for (int id : m_listadasAPI)
            ids << QString::number(id);
        sql += QStringLiteral(R"( and v."ID_VCTOVENDA" = any(cast(:ids as integer[])))");
        p.insert(QStringLiteral("ids"), QLatin1Char('{') + ids.join(u',') + QLatin1Char('}'));
    }
    TDBQuery q(m_dados.Conexao);
    q.SQL.SetText(sql + QStringLiteral(R"( order by v."ID_VCTOVENDA" for update of v)"));
    for (auto it = p.begin(); it != p.end(); ++it)
        q.ParamByName(it.key()).SetAsString(it.value().toString());
    q.Open();
    QList<ParcelaAPI> r;
    for (q.First(); !q.Eof(); q.Next()) {
        ParcelaAPI a;
        a.id = q.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
        a.codcli = q.FieldByName(QStringLiteral("CODCLI")).AsInteger();
        a.razaoSocial = q.FieldByName(QStringLiteral("RAZAOSOC")).AsString();
        a.vcto = q.FieldByName(QStringLiteral("VCTO")).AsDate();
        a.valorPago = q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat();
        a.agrupado = q.FieldByName(QStringLiteral("BOLETO_AGRUPADO")).AsBoolean();
        a.percentual = q.FieldByName(QStringLiteral("BOLETO_AGRUPADO_PERCENT")).AsFloat();
        r << a;
    }
    return r;
}

bool TCobrancaBancaria::AtualizarParcelaAPI(const TRUVeBoletoTituloRet& T, int indice, bool transmissao) {
    m_linhaAPI = LinhaAPI();
    QString doc;
    if (transmissao && indice >= 0 && indice < m_boleto->ListadeBoletos().Count()) {
        doc = m_boleto->ListadeBoletos()[indice]->NumeroDocumento.trimmed();
        // The answer of another title changes nothing of this one.
        if (!T.NumeroDocumento.trimmed().isEmpty() && T.NumeroDocumento.trimmed() != doc)
            return false;
    } else if (!T.NumeroDocumento.trimmed().isEmpty()) {
        doc = T.NumeroDocumento.trimmed();
    }
    if (doc.isEmpty() && T.NossoNumeroCorrespondente.trimmed().isEmpty() &&
        (transmissao || T.LinhaDig.trimmed().isEmpty()))
        return false;
    validarValores(T);
    const QList<ParcelaAPI> parcelas = parcelasDaResposta(T, doc, transmissao);
    if (parcelas.isEmpty()) {
        PreencherLinhaRetornoAPI(T, indice);
        return false;
    }
    m_linhaAPI = {parcelas.first().codcli, parcelas.first().razaoSocial, parcelas.first().vcto, true};

    const bool c6 = m_boleto->Banco()->TipoCobranca() == TRUVeTipoCobranca::cobBancoC6;
    const double pago = T.ValorPago.toDouble(), tarifa = T.ValorDespesaCobranca.toDouble();
    const double valorCredito = RoundTo(pago - tarifa, -2);
    const int dias = m_contas->FieldByName(QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO")).AsInteger();
    // A null credit date means none: the movement date stands for it.
    const QDate base = T.DataCredito.isValid() ? T.DataCredito : T.DataMovimento;
    const QDateTime agora = QDateTime::currentDateTime();
    const int n = int(parcelas.size());
    for (const ParcelaAPI& a : parcelas) {
        // A grouped slip credits each instalment its share, less its part of the fee.
        const double credito =
            a.agrupado && n > 1 ? RoundTo(a.percentual * pago - tarifa / n, -2) : valorCredito;
        const double documento = a.agrupado && n > 1 ? RoundTo(a.percentual * T.ValorDocumento.toDouble(), -2)
                                                     : T.ValorDocumento.toDouble();
        QString sql = QStringLiteral(R"(update "VCTOVENDA" set "OPERADOR" = :operador, )"
                                     R"("DATA_OPERADOR" = :agora, "LEITURA_RETORNO" = true)");
        QVariantMap v{{QStringLiteral("operador"), Usuario.left(40)},
                      {QStringLiteral("agora"), agora},
                      {QStringLiteral("id"), a.id}};
        const auto definir = [&](const char* coluna, const char* param, const QVariant& x) {
            sql += QStringLiteral(R"(, "%1" = :%2)")
                       .arg(QString::fromLatin1(coluna), QString::fromLatin1(param));
            v.insert(QString::fromLatin1(param), x);
        };
        const bool pagou = credito > 0 && a.valorPago == 0;
        QString ocorrencia;
        if (pagou) {
            sql += QStringLiteral(
                R"(, "VALORPAGO" = :credito, "VALORPAGOATUAL" = :credito, "TIPOPAGTO" = 'BOLETO', )"
                R"("DATAPAGTO" = :datapagto, "VALORPARCIAL" = 'N', "VALOR_DESPESA_COBRANCA" = :despesa, )"
                R"("MULTA" = :multa, "NP" = 1, "PAGTOEFETIVADO" = 'S', "VALORPAGOPARCIAL" = 0, "CARTAO" = 'N')");
            v.insert(QStringLiteral("credito"), credito);
            v.insert(QStringLiteral("datapagto"),
                     base.isValid() ? QVariant(QDateTime(base.addDays(dias), QTime(0, 0))) : QVariant(agora));
            v.insert(QStringLiteral("despesa"), std::max(0.0, RoundTo(documento - credito, -2)));
            v.insert(QStringLiteral("multa"), std::max(0.0, RoundTo(credito - documento, -2)));
            ocorrencia = QStringLiteral("06 – Liquidação");
        }
        const QString nosso = T.NossoNumeroCorrespondente.trimmed();
        if (!T.LinhaDig.trimmed().isEmpty()) {
            definir("LINHA_DIGITAVEL", "linha", T.LinhaDig.trimmed());
            // A write-off that came with a payment is the liquidation, also when the payment was posted
            // before.
            if (ocorrencia.isEmpty() && !T.HoraBaixa.trimmed().isEmpty() && valorCredito <= 0)
                ocorrencia = QStringLiteral("09 – Baixa ") +
                             dataHoraGrade(QDateTime(T.DataBaixa, QTime(0, 0))) + QLatin1Char(' ') +
                             T.HoraBaixa.trimmed();
            else if (ocorrencia.isEmpty() && valorCredito == 0)
                ocorrencia = QStringLiteral("02 – Entrada confirmada");
            if (nossoNumerico(nosso))
                definir("NOSSO_NUMERO", "nosso", QString::number(nosso.toLongLong()));
            else if (!nosso.isEmpty())
                definir("NOSSO_NUMERO_CORRESPONDENTE", "correspondente", nosso);
        }
        if (!ocorrencia.isEmpty())
            definir("TIPO_OCORRENCIA", "ocorrencia", ocorrencia);
        if (c6 && !T.NossoNumero.trimmed().isEmpty() && nossoNumerico(T.NossoNumero.trimmed()))
            definir("NOSSO_NUMERO", "nossoc6", QString::number(T.NossoNumero.trimmed().toLongLong()));
        const std::pair<const char*, QString> textos[] = {{"PIX_EMV", T.EMV},
                                                          {"PIX_URL", T.UrlPix},
                                                          {"PIX_TXID", T.TxId},
                                                          {"SEU_NUMERO", T.SeuNumero},
                                                          {"URL_IMAGEM_BOLETO", T.URL}};
        for (const auto& [coluna, texto] : textos)
            if (!texto.trimmed().isEmpty())
                definir(coluna, coluna, texto.trimmed());
        if (!T.EstadoTituloCobranca.trimmed().isEmpty())
            definir(
                "MOTIVO_OCORRENCIA", "motivo",
                (T.CodigoEstadoTituloCobranca + QStringLiteral(" - ") + T.EstadoTituloCobranca).left(200));
        if (T.Vencimento.isValid())
            definir("VCTO", "vcto", QDateTime(T.Vencimento, QTime(0, 0)));
        // A grouped slip's value is the group's, not the instalment's.
        if (T.ValorDocumento.toDouble() > 0 && !(a.agrupado && n > 1))
            definir("VALOR", "valor", T.ValorDocumento.toDouble());
        m_dados.Conexao->ExecSQL(sql + QStringLiteral(R"( where "ID_VCTOVENDA" = :id)"), v);
        if (pagou)
            lancarCreditoParcela(a.id, a.codcli, a.razaoSocial, credito, T.DataCredito);
    }
    ++UltimoAPI.Atualizados;
    PreencherLinhaRetornoAPI(T, indice);
    return true;
}

void TCobrancaBancaria::PreencherLinhaRetornoAPI(const TRUVeBoletoTituloRet& T, int indice) {
    while (Grade.size() <= indice)
        Grade << QStringList(Cabecalhos().size(), QString());
    QStringList& g = Grade[indice];
    if (m_linhaAPI.achou) {
        g[0] = QString::number(m_linhaAPI.codcli);
        g[1] = m_linhaAPI.razaoSocial;
        g[2] = dataGrade(m_linhaAPI.vcto);
    } else if (g[1].isEmpty()) {
        g[1] = QStringLiteral("Título não encontrado");
    }
    g[3] = valor(T.ValorDocumento);
    g[4] = T.NumeroDocumento;
    g[5] = T.SeuNumero;
    g[6] = T.CodigoEstadoTituloCobranca + QStringLiteral(" - ") + T.EstadoTituloCobranca;
    g[8] = T.NossoNumero;
    g[9] = T.Carteira;
    g[10] = dataHoraGrade(T.DataMovimento.isValid() ? QDateTime(T.DataMovimento, QTime(0, 0)) : QDateTime());
    if (T.ValorPago.toDouble() > 0) {
        const int dias = m_contas->FieldByName(QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO")).AsInteger();
        g[7] = valor(T.ValorPago);
        g[11] = dataHoraGrade(T.DataCredito.isValid() ? QDateTime(T.DataCredito.addDays(dias), QTime(0, 0))
                                                      : QDateTime());
        g[12] = valor(T.ValorIOF);
        g[13] = valor(T.ValorAbatimento);
        g[14] = valor(T.ValorDesconto);
        g[15] = valor(T.ValorMoraJuros);
        g[16] = valor(T.ValorOutrosCreditos);
        g[17] = valor(T.ValorDespesaCobranca);
        g[18] = valor(T.ValorOutrasDespesas);
    }
}

void TCobrancaBancaria::lancarCreditoParcela(int id, int codcli, const QString& razaoSocial, double credito,
                                             const QDate& base) {
    Q_UNUSED(codcli);
    TDBQuery r(m_dados.Conexao);
    r.SQL.SetText(
        QStringLiteral(R"(select "TIPOPAGTO", "DESCRICAO", "CODVENDA", "CODSERV", "CODREC_AVULSO", )"
                       R"("PARCELA" from "VCTOVENDA" where "ID_VCTOVENDA" = :id)"));
    r.ParamByName(QStringLiteral("id")).SetAsInteger(id);
    r.Open();
    LancamentoConta l;
    l.CodCC = ContaAtual();
    QString rotulo;
    const int venda = r.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    const int avulso = r.FieldByName(QStringLiteral("CODREC_AVULSO")).AsInteger();
    const int serv = r.FieldByName(QStringLiteral("CODSERV")).AsInteger();
    if (venda > 0)
        l.Origem = TOrigemMovimento::omVenda, l.Codigo = venda, rotulo = QStringLiteral("Saída: ");
    if (avulso > 0)
        l.Origem = TOrigemMovimento::omRecAvulso, l.Codigo = avulso, rotulo = QStringLiteral("Rec. Avulso: ");
    if (serv > 0)
        l.Origem = TOrigemMovimento::omServico, l.Codigo = serv, rotulo = QStringLiteral("Serv.: ");
    l.Parcela = r.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    l.Descricao = rotulo + QString::number(l.Codigo) + QStringLiteral(" - ") + razaoSocial +
                  QStringLiteral(" - ") + r.FieldByName(QStringLiteral("TIPOPAGTO")).AsString() +
                  QStringLiteral(" Descrição: ") + r.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    l.Valor = Currency(credito);
    l.Compensado = true;
    l.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    const int dias = m_contas->FieldByName(QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO")).AsInteger();
    l.DataVcto =
        base.isValid() ? QDateTime(base, QTime::currentTime()).addDays(dias) : QDateTime::currentDateTime();
    l.Operador = Usuario;
    LancarConta(*m_dados.Conexao, l);
}

// ----------------------------------------------------------------------------------------------------------
// Answer files

bool TCobrancaBancaria::gravarArquivoAPI(const QStringList& entradas, const QString& sufixo) {
    UltimoArquivoAPI.clear();
    QString pasta = PastaRetornosAPI;
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                QStringLiteral("/RetornosAPI");
    if (!QDir().mkpath(pasta) ||
        !QFile::setPermissions(pasta,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        MessageDlg(QStringLiteral("Não foi possível criar a pasta %1 para o arquivo de retorno do banco; "
                                  "verifique as permissões da pasta.")
                       .arg(pasta),
                   mtError, {mbOK});
        return false;
    }
    const QString nome =
        QDir(pasta).filePath(m_boleto->Now().toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss.zzz")) + sufixo);
    QSaveFile f(nome);
    const QByteArray texto = (entradas.join(kCRLF) + kCRLF).toUtf8();
    if (!f.open(QIODevice::WriteOnly) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(texto) != texto.size() || !f.commit()) {
        MessageDlg(QStringLiteral("Não foi possível gravar o arquivo de retorno %1 (%2); as respostas já "
                                  "foram lançadas.")
                       .arg(nome, f.errorString()),
                   mtError, {mbOK});
        return false;
    }
    UltimoArquivoAPI = nome;
    return true;
}

void TCobrancaBancaria::resumoAPI(const QString& erro, bool transmissao) {
    QString t = transmissao
                    ? QStringLiteral("Transmissão concluída: %1 registrado(s), %2 rejeitado(s), %3 sem "
                                     "resposta do banco.")
                          .arg(UltimoAPI.Registrados)
                          .arg(UltimoAPI.Rejeitados)
                          .arg(UltimoAPI.SemResposta)
                    : QStringLiteral("Consulta concluída: %1 resposta(s) em %2 página(s), %3 parcela(s) "
                                     "atualizada(s), %4 rejeitada(s).")
                          .arg(Grade.size())
                          .arg(UltimoAPI.Paginas)
                          .arg(UltimoAPI.Atualizados)
                          .arg(UltimoAPI.Rejeitados);
    if (!erro.isEmpty()) {
        MessageDlg((transmissao ? QStringLiteral("Erro ao gerar remessa: ") : QString()) + erro + kCRLF + t,
                   mtError, {mbOK});
        return;
    }
    ShowMessage(t);
}

// ----------------------------------------------------------------------------------------------------------
// Transmission

bool TCobrancaBancaria::RegistrarBoletosAPI() {
    FNossoNumeroCorrespondente.clear();
    m_registradasAPI.clear();
    UltimoAPI = TResumoAPI();
    TOperacao op = TOperacao::tpInclui;
    switch (TipoRemessa) {
    case 0:
        op = TOperacao::tpBaixa;
        break;
    case 3:
    case 4:
        op = TOperacao::tpAltera;
        break;
    case 5:
    case 6:
        ApplicationMessageBox(QStringLiteral("Não se aplica quando API"), kCobranca, MB_OK | MB_ICONWARNING);
        return false;
    default:
        break;
    }
    if (m_dados.Parcelas.isEmpty() || m_boleto->ListadeBoletos().IsEmpty()) {
        ShowMessage(QStringLiteral("Nenhum boleto incluído!"));
        return false;
    }
    try {
        if (!AlimentaComponenteBoleto(QString(), false))
            return false;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro ao gerar remessa: ") + mensagemDe(e), mtError, {mbOK});
        return false;
    }
    m_listadasAPI = idsListados();
    m_boleto->Configuracoes().WebService.Operacao = op;
    const auto progresso = OnProgresso;
    m_boleto->OnEnviarTitulo = [progresso](int i, int total) {
        if (progresso)
            progresso(i + 1, total);
    };
    if (OnAntesEnviarAPI)
        OnAntesEnviarAPI(*m_boleto);
    QString erro;
    try {
        m_boleto->Enviar();
    } catch (const std::exception& e) {
        // What came back before the failure is still posted; the rest is said to be unanswered.
        erro = mensagemDe(e);
    }
    m_boleto->OnEnviarTitulo = nullptr;

    TDBConnection& db = *m_dados.Conexao;
    const int total = m_boleto->TotalListaRetornoWeb();
    Grade.clear();
    for (int i = 0; i < total; ++i)
        Grade << QStringList(Cabecalhos().size(), QString());
    QStringList entradas, correspondentes;
    try {
        // Only the answers that will be posted: a rejection's values are shown, never posted.
        for (int i = 0; i < total; ++i) {
            TRUVeBoletoRetornoWS& R = *m_boleto->GetListaRetornoWeb(i);
            if (respondeu(R) && R.ListaRejeicao().Count() == 0 &&
                !R.DadosRet.TituloRet.CodBarras.trimmed().isEmpty())
                validarValores(R.DadosRet.TituloRet);
        }
        for (int i = 0; i < total; ++i) {
            if (OnProgresso)
                OnProgresso(i + 1, total);
            TRUVeBoletoRetornoWS& R = *m_boleto->GetListaRetornoWeb(i);
            const TRUVeBoletoTituloRet& T = R.DadosRet.TituloRet;
            QStringList& g = Grade[i];
            // What was sent, for the rows the bank's answer does not name.
            TRUVeTitulo& enviado = *m_boleto->ListadeBoletos()[i];
            const auto doEnvio = [&g, &enviado] {
                const std::pair<int, QString> campos[] = {{1, enviado.Sacado().NomeSacado},
                                                          {3, valor(enviado.ValorDocumento())},
                                                          {4, enviado.NumeroDocumento},
                                                          {8, enviado.NossoNumero()}};
                for (const auto& [c, texto] : campos)
                    if (g[c].isEmpty() ||
                        (c == 3 && enviado.ValorDocumento().toDouble() > 0 && g[c] == valor(Currency(0))))
                        g[c] = texto;
            };
            doEnvio();
            if (!respondeu(R)) {
                ++UltimoAPI.SemResposta;
                g[6] = SemRespostaDoBanco();
                if (R.ListaRejeicao().Count() > 0) // why it did not come, for the support desk
                    entradas << cabecaResposta(R) + kCRLF + QStringLiteral("Motivo=") + rejeicoes(R);
                continue;
            }
            entradas << cabecaResposta(R);
            entradas << entradasRejeicoes(R);
            entradas << entradaCabecalhoRegistro(R);
            const bool rejeitado = R.ListaRejeicao().Count() > 0 ||
                                   (op == TOperacao::tpInclui && T.CodBarras.trimmed().isEmpty());
            if (rejeitado) {
                ++UltimoAPI.Rejeitados;
                const QString motivo = rejeicoes(R);
                g[6] =
                    QStringLiteral("Rejeitado: ") +
                    (motivo.isEmpty() ? QStringLiteral("o banco não devolveu o código de barras") : motivo);
                continue;
            }
            if (T.CodBarras.trimmed().isEmpty())
                continue;
            entradas << entradaTituloRetorno(T);
            if (AtualizarParcelaAPI(T, i, true)) {
                ++UltimoAPI.Registrados;
                doEnvio();
                if (g[6].trimmed() == QStringLiteral("-"))
                    g[6] = QStringLiteral("Registrado");
                correspondentes << T.NossoNumeroCorrespondente;
                for (const ParcelaAPI& a :
                     parcelasDaResposta(T, m_boleto->ListadeBoletos()[i]->NumeroDocumento.trimmed(), true))
                    m_registradasAPI << a.id;
            } else {
                g[6] = QStringLiteral("Nenhuma parcela desta conta na lista corresponde à resposta");
            }
        }
        db.Commit();
    } catch (const std::exception& e) {
        db.Rollback();
        m_registradasAPI.clear();
        MessageDlg(QStringLiteral("Erro ao gerar remessa: ") + mensagemDe(e), mtError, {mbOK});
        RecarregarParcelas();
        return false;
    }
    FNossoNumeroCorrespondente = correspondentes.join(u',');
    gravarArquivoAPI(entradas, QStringLiteral("-RetornoRegistro.txt"));
    RecarregarParcelas();
    resumoAPI(erro, true);
    return true;
}

// ----------------------------------------------------------------------------------------------------------
// Query

bool TCobrancaBancaria::ConsultarBoletosAPI(const TFiltroConsultaAPI& filtro) {
    FNossoNumeroCorrespondente.clear();
    m_registradasAPI.clear();
    UltimoAPI = TResumoAPI();
    if (!m_contaEscolhida || conta("NUMBANCO").isEmpty()) {
        ApplicationMessageBox(
            QStringLiteral("Selecione o Titular ou verifique se o número do banco está correto!"),
            QStringLiteral("Cobrança Bancária"), MB_OK | MB_ICONWARNING);
        return false;
    }
    TRUVeWebService& web = m_boleto->Configuracoes().WebService;
    web.Filtro.Clear();
    const bool lista = m_boleto->ListadeBoletos().Count() == 0;
    if (lista) {
        const QDate inicio = QDate::fromString(filtro.DataInicio.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QDate fim = QDate::fromString(filtro.DataFinal.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!inicio.isValid() || !fim.isValid()) {
            MessageDlg(QStringLiteral("Data inválida no período da consulta; digite as duas datas como "
                                      "dd/mm/aaaa."),
                       mtWarning, {mbOK});
            return false;
        }
        web.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto(std::clamp(filtro.Situacao, 0, 3));
        TRUVeDataPeriodo* periodo = filtro.Classificacao == 1   ? web.Filtro.dataRegistro()
                                    : filtro.Classificacao == 2 ? web.Filtro.dataMovimento()
                                                                : web.Filtro.dataVencimento();
        periodo->DataInicio = inicio;
        periodo->DataFinal = fim;
        web.Filtro.indiceContinuidade = 0;
        web.Operacao = TOperacao::tpConsulta;
    } else {
        web.Operacao = TOperacao::tpConsultaDetalhe;
    }
    m_listadasAPI = idsListados();
    if (OnAntesEnviarAPI)
        OnAntesEnviarAPI(*m_boleto);
    const auto progresso = OnProgresso;
    m_boleto->OnEnviarTitulo = [progresso](int i, int total) {
        if (progresso)
            progresso(i + 1, total);
    };
    Grade.clear();
    TDBConnection& db = *m_dados.Conexao;
    QStringList entradas;
    QString erro;
    const auto cabeca = [&](TRUVeBoletoRetornoWS& H) { entradas << entradasCabecaConsulta(H); };
    try {
        if (lista) {
            // Pages follow while the bank says more are there, up to a bound, every page into the one file.
            int ultimoIndice = -1;
            for (int pagina = 0; pagina < MaxPaginasConsultaAPI; ++pagina) {
                try {
                    m_boleto->Enviar();
                } catch (const std::exception& e) {
                    erro = mensagemDe(e);
                    break;
                }
                ++UltimoAPI.Paginas;
                TListaRUVeBoletoRetornoWS& l = m_boleto->ListaConsultaRetornoWeb();
                if (l.Count() == 0)
                    break;
                TRUVeBoletoRetornoWS& H = *l[0];
                cabeca(H);
                if (H.ListaRejeicao().Count() > 0) {
                    ++UltimoAPI.Rejeitados;
                    erro = QStringLiteral("O banco recusou a consulta: ") + rejeicoes(H);
                    break;
                }
                for (int r = 0; r < l.Count(); ++r)
                    validarValores(l[r]->DadosRet.TituloRet);
                const int base = int(Grade.size());
                for (int r = 0; r < l.Count(); ++r) {
                    if (OnProgresso)
                        OnProgresso(base + r + 1, base + l.Count());
                    const TRUVeBoletoTituloRet& T = l[r]->DadosRet.TituloRet;
                    entradas << entradasBoletoLista(T, base + r);
                    AtualizarParcelaAPI(T, base + r, false);
                }
                if (!H.indicadorContinuidade || H.proximoIndice <= ultimoIndice || H.proximoIndice <= 0)
                    break;
                ultimoIndice = H.proximoIndice;
                web.Filtro.indiceContinuidade = H.proximoIndice;
            }
        } else {
            try {
                m_boleto->Enviar();
            } catch (const std::exception& e) {
                erro = mensagemDe(e);
            }
            ++UltimoAPI.Paginas;
            const int total = m_boleto->TotalListaRetornoWeb();
            for (int r = 0; r < total; ++r)
                if (respondeu(*m_boleto->GetListaRetornoWeb(r)) &&
                    m_boleto->GetListaRetornoWeb(r)->ListaRejeicao().Count() == 0)
                    validarValores(m_boleto->GetListaRetornoWeb(r)->DadosRet.TituloRet);
            if (total > 0 && respondeu(*m_boleto->GetListaRetornoWeb(0)))
                cabeca(*m_boleto->GetListaRetornoWeb(0));
            for (int r = 0; r < total; ++r) {
                if (OnProgresso)
                    OnProgresso(r + 1, total);
                TRUVeBoletoRetornoWS& R = *m_boleto->GetListaRetornoWeb(r);
                const TRUVeBoletoTituloRet& T = R.DadosRet.TituloRet;
                if (!respondeu(R) || R.ListaRejeicao().Count() > 0) {
                    while (Grade.size() <= r)
                        Grade << QStringList(Cabecalhos().size(), QString());
                    Grade[r][4] = m_boleto->ListadeBoletos()[r]->NumeroDocumento;
                    if (respondeu(R)) {
                        ++UltimoAPI.Rejeitados;
                        Grade[r][6] = QStringLiteral("Rejeitado: ") + rejeicoes(R);
                    } else {
                        ++UltimoAPI.SemResposta;
                        Grade[r][6] = SemRespostaDoBanco();
                    }
                    continue;
                }
                entradas << entradasBoletoDetalhe(T, r);
                AtualizarParcelaAPI(T, r, false);
            }
        }
        db.Commit();
    } catch (const std::exception& e) {
        db.Rollback();
        m_boleto->OnEnviarTitulo = nullptr;
        MessageDlg(mensagemDe(e), mtError, {mbOK});
        return false;
    }
    m_boleto->OnEnviarTitulo = nullptr;
    if (!entradas.isEmpty())
        gravarArquivoAPI(entradas, lista ? QStringLiteral("-RetornoConsulta.txt")
                                         : QStringLiteral("-RetornoConsultaDetalhe.txt"));
    RecarregarParcelas();
    resumoAPI(erro, false);
    return true;
}

} // namespace talvex::finance
