/*
 * Reads the answers of Sicoob's third-version movement query, where results arrive in stages.
 * LerListaRetorno opens the answer and lerLista handles refusals, then uses the filter to tell the
 * stage: a request code, a list of file ids, or a file with the movements. A file is unpacked
 * completely by arquivoMovimentos before movimentoSicoob turns each entry into a result. The first
 * item of a stage goes into the result that already exists, and further ones are created in the
 * FRUVeBoleto list.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_sicoob.h"
#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/boleto_ws_rest.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

#include <QStringDecoder>

using namespace talvex::bankslip::ws;

namespace {

// The movement file of step 3: Base64, then a zip, gzip or zlib stream, then a JSON array; null with `erro`
// saying why when any layer does not read.
std::unique_ptr<TRUVeJSONObject> arquivoMovimentos(const QString& arquivo, QString& erro) {
    // The strict option makes a stray character an error; by default Qt skips such characters and
    // would hand damaged bytes to the next layer. Because of that strictness, surrounding blanks
    // are trimmed first.
    const auto b64 =
        QByteArray::fromBase64Encoding(arquivo.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!b64 || b64.decoded.isEmpty()) {
        erro = QStringLiteral(
            "O arquivo de movimentos do Sicoob não está em Base64; nada foi lido. Peça o arquivo "
            "de novo.");
        return nullptr;
    }
    QByteArray claro;
    // The unpacked data is held to the default HTTP response limit, since a small archive can
    // expand to a very large size.
    const qint64 limite = THTTPSend().MaxResponseBytes;
    switch (Descompactar(b64.decoded, limite, claro)) {
    case Descompactacao::Ok:
        break;
    case Descompactacao::Excedeu:
        erro = QStringLiteral(
                   "O arquivo de movimentos do Sicoob passa do limite de %1 bytes descompactado; nada "
                   "foi lido.")
                   .arg(limite);
        return nullptr;
    case Descompactacao::Falhou:
    // Bytes that are not compressed at all are refused as well, even if they would be readable
    // JSON.
    case Descompactacao::NaoCompactado:
        erro = QStringLiteral(
            "O arquivo de movimentos do Sicoob não é um arquivo compactado legível (zip, gzip ou "
            "zlib); nada foi lido.");
        return nullptr;
    }
    // Stateless makes an incomplete UTF-8 sequence at the end count as an error instead of being
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Building the QString is what performs the decoding, so hasError() is meaningful only after
    // this line.
    const QString texto = QString(utf8.decode(claro)).trimmed();
    std::unique_ptr<TRUVeJSONObject> json;
    // The reader expects an object at the top, so the array is wrapped: [{"a":1}] becomes
    // {"movimentos":[{"a":1}]}. Requiring the leading bracket stops other content from being
    // wrapped.
    if (!utf8.hasError() && texto.startsWith(QLatin1Char('[')))
        json = LerObjetoJSON(QStringLiteral("{\"movimentos\":") + texto + QLatin1Char('}'), erro);
    // One general message replaces whatever the parser reported. Past this point "movimentos" is
    // known to be an array, which lerLista depends on.
    if (!json || !json->AsArray(u"movimentos")) {
        erro = QStringLiteral(
            "O arquivo de movimentos do Sicoob não traz uma lista JSON de movimentos; nada foi "
            "lido.");
        return nullptr;
    }
    return json;
}

// Maps one movement to one result. The keys differ from those of the detail answer, for instance
// "valorTitulo" instead of "valor", so the two readers are not interchangeable.
void movimentoSicoob(const TRUVeJSONObject* m, TRUVeBoletoRetornoWS* r) {
    const LeitorResposta ler(m, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // Set here for each movement, because lerLista gives newly created results only the HTTP code.
    r->Header.Operacao = TOperacao::tpConsulta;
    r->Header.SetContaCorrente(ler.Texto(QStringLiteral("numeroContaCorrente")));
    d.IDBoleto.CodBarras = t.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
    r->indicadorContinuidade = false;
    t.Vencimento = ler.Data(QStringLiteral("dataVencimentoTitulo"));
    t.DataRegistro = ler.Data(QStringLiteral("dataInicioMovimento"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valorTitulo"));
    t.ValorPago = ler.Valor(QStringLiteral("valorLiquido"));
    t.ValorMoraJuros = ler.Taxa(QStringLiteral("valorMora"));
    t.ValorOutrasDespesas = ler.Valor(QStringLiteral("valorTarifaMovimento"));
    t.ValorDesconto = ler.Taxa(QStringLiteral("valorDesconto"));
    t.ValorAbatimento = ler.Valor(QStringLiteral("valorAbatimento"));
    t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
    d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("numeroTitulo"));
    // The settlement date serves as both movement date and write-off date, while the credit date
    // has its own key.
    t.DataMovimento = t.DataBaixa = ler.Data(QStringLiteral("dataLiquidacao"));
    t.DataCredito = ler.Data(QStringLiteral("dataPrevisaoCredito"));
    t.EMV = ler.Texto(QStringLiteral("qrCode"));
    static const struct {
        const char* sigla;
        const char* estado;
        // When true, the state code is copied from "tipoOpFinanceira"; otherwise
        // CodigoEstadoTituloCobranca is left alone. So LIQUI gives state "LIQUIDADO" plus that
        // code, and ENTR gives just "EM ABERTO".
        bool copiaOperacao;
    } kSiglas[] = {{"LIQUI", "LIQUIDADO", true}, {"ENTR", "EM ABERTO", false}, {"PROR", "PRORROGADO", false},
                   {"AVENC", "A VENCER", false}, {"VENC", "VENCIDO", false},   {"BAIX", "BAIXADO", true}};
    const QString sigla = ler.Texto(QStringLiteral("siglaMovimento"));
    // The match is exact, including case, and the entries are distinct, so at most one applies. An
    // unlisted code leaves the state fields as they were.
    for (const auto& s : kSiglas)
        if (sigla == QLatin1String(s.sigla)) {
            t.EstadoTituloCobranca = QString::fromLatin1(s.estado);
            if (s.copiaOperacao)
                t.CodigoEstadoTituloCobranca = ler.Texto(QStringLiteral("tipoOpFinanceira"));
        }
}

} // namespace

// abrirLista supplies `r`, which is used before `json` is tested: the operation has to be recorded
// even if there is no JSON to read, and lerLista depends on it.
bool TRetornoEnvio_Sicoob_V3::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(QString(), r, resultado);
    r->Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    if (!json)
        return resultado;
    return LerSemExcecao(r, FHTTPResultCode, [&] { return lerLista(json.get(), r); });
}

bool TRetornoEnvio_Sicoob_V3::lerLista(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const int http = FHTTPResultCode;
    if (http > 399) {
        if (!o->AsString(u"mensagems").isEmpty())
            Rejeitar(r, o->AsString(u"codigo"), QString(), o->AsString(u"mensagem"));
        const TRUVeJSONArray* mensagens = o->AsArray(u"mensagens");
        for (int i = 0; mensagens && i < mensagens->Count(); ++i)
            if (const TRUVeJSONObject* m = mensagens->AsObject(i))
                Rejeitar(r, m->AsString(u"codigo"), QString(), m->AsString(u"mensagem"));
        // The HTTP code is the last resort, used when the body gave no rejection of its own.
        if (r->ListaRejeicao().Count() == 0)
            Rejeitar(r, QString::number(http), QString(), FMsg);
    } else if (http >= 200 && http <= 299) {
        // With "resultado.mensagem" equal to "OK" and two files, the text becomes "OK-Quantidade
        // de arquivos :2"; without a file count it stays "OK".
        r->MsgRetorno = TextoJSON(o, QStringLiteral("resultado.mensagem"));
        if (ValorJSON(o, QStringLiteral("resultado.quantidadeArquivo")))
            r->MsgRetorno += QStringLiteral("-Quantidade de arquivos :") +
                             QString::number(InteiroJSON(o, QStringLiteral("resultado.quantidadeArquivo")));
    }
    // Operations other than the movement query end here, with only the message or the rejections
    // filled in.
    if (r->ListaRejeicao().Count() > 0 || r->Header.Operacao != TOperacao::tpConsulta)
        return true;
    const TRUVeBoletoWSFiltroConsulta& f = FRUVeBoleto->Configuracoes().WebService.Filtro;
    // Text that is not a number, or does not fit in 64 bits, converts to 0 and is treated as no
    // file chosen. A non-zero file id takes precedence over the protocol number.
    const qint64 arquivo = f.Identificador.trimmed().toLongLong();
    // First stage, with neither file nor protocol given: the answer should carry the request code,
    // which is handed back in NossoNumeroCorrespondente. Without it the later stages have nothing
    // to refer to, hence the rejection.
    if (arquivo == 0 && f.NumeroProtocolo == 0) {
        const QString codigo = TextoJSON(o, QStringLiteral("resultado.codigoSolicitacao"));
        if (codigo.isEmpty())
            Rejeitar(
                r, QString::number(http), QString(),
                QStringLiteral("O Sicoob não devolveu o código da solicitação de movimentos; peça de novo."));
        r->DadosRet.TituloRet.NossoNumeroCorrespondente = codigo;
    } else if (arquivo == 0) {
        const TRUVeJSONArray* ids = ValorJSON(o, QStringLiteral("resultado.idArquivos"))
                                        ? ValorJSON(o, QStringLiteral("resultado.idArquivos"))->array()
                                        : nullptr;
        for (int i = 0; ids && i < ids->Count(); ++i) {
            // Reusing `r` for the first id avoids a blank leading entry: three ids give three
            // results, not four.
            TRUVeBoletoRetornoWS* e = i == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
            e->Header.Operacao = TOperacao::tpConsulta;
            e->HTTPResultCode = http;
            e->DadosRet.TituloRet.NossoNumeroCorrespondente = ids->AsString(i);
        }
    } else {
        const QString conteudo = TextoJSON(o, QStringLiteral("resultado.arquivo"));
        // Blank content means no movements to read. It is not an error, so no rejection is added.
        if (conteudo.trimmed().isEmpty())
            return true;
        QString erro;
        const auto movimentos = arquivoMovimentos(conteudo, erro);
        // Decoding is finished before a movement is stored, so a damaged file leaves a rejection
        // and no partial list.
        if (!movimentos) {
            Rejeitar(r, QString::number(http), QString(), erro);
            return false;
        }
        const TRUVeJSONArray* lista = movimentos->AsArray(u"movimentos");
        for (int i = 0; i < lista->Count(); ++i) {
            TRUVeBoletoRetornoWS* e = i == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
            e->HTTPResultCode = http;
            movimentoSicoob(lista->AsObject(i), e);
        }
    }
    return true;
}
