/*
 * Takes a purchase's NF-e through filling, sending, querying and recording, with the component's
 * document list as the working area that most operations empty and refill. What the authority
 * answers is copied into a RespostaNFe, written to COMPRAS inside emTransacao, and only after the
 * commit is anything printed. CriarEnviar and Consultar read the old status under a row lock and
 * hand it to efeitos, which compares it with the new one, so that stock and instalments change
 * once per transition and not once per answer. The purchase number, the filling of the document
 * and the stock moves come from the CompraNFe behind the window.
 */
#include "fiscaltables/nfe_compra.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/nfe_ws_consultas.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talvex::fiscal {

namespace {

// An invalid date gives an empty text, so the memo line keeps its label with nothing after it.
QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

// The gate of GerarNFe and CarregarXMLEnviar. The comparison is exact, which is why StatusCompra
// trims what it reads.
bool finalizada(const QString& status) {
    return status == QLatin1String("100") || status == QLatin1String("101") || status == QLatin1String("102");
}

// efeitos applies this to the old and the new status alike, so going from 101 to 151 does not take
// the stock out a second time.
bool cancelada(const QString& status) {
    return status == QLatin1String("101") || status == QLatin1String("151");
}

} // namespace

NFeCompra::NFeCompra(TDBConnection& conexao, TRUVeNFe& nfe, CompraNFe& compra, const QString& usuario)
    : m_con(conexao), m_nfe(nfe), m_compra(compra), m_usuario(usuario) {}

// 5 March 2024 gives "202403/NFe". An invalid date gives an empty text, and a path built on it is
// then the base folder itself.
QString NFeCompra::PastaMesDe(const QDateTime& dataNF) {
    return dataNF.isValid() ? dataNF.toString(QStringLiteral("yyyyMM")) + QStringLiteral("/NFe") : QString();
}

// A value that does not convert to a date comes back as an invalid QDateTime, which PastaMesDe
// accepts.
QDateTime NFeCompra::DataNF() const {
    return m_con
        .ExecSQLScalar(QStringLiteral(R"(select "DATANF" from "COMPRAS" where "CODCOMPRA" = :c)"),
                       {{QStringLiteral("c"), m_compra.CodCompra()}})
        .toDateTime();
}

QString NFeCompra::PastaMes() const {
    return PastaMesDe(DataNF());
}

// Compares with the plain characters and not with QChar::isDigit, which would also let digits of
// other scripts through. "12.345/0001" gives "123450001", and a key written with a letter prefix
// loses it.
QString NFeCompra::SomenteNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// "a;b;" split at ";" gives "a", "b" and an empty piece; an empty text gives one empty piece, not
// an empty list.
QStringList NFeCompra::SepararTexto(const QString& texto, QChar delimitador) {
    return texto.split(delimitador);
}

// Reads without a lock, which is enough for a check before work starts. Code that acts on a change
// of status reads it again with "for update" inside its transaction.
QString NFeCompra::StatusCompra(int codCompra) const {
    return m_con
        .ExecSQLScalar(QStringLiteral(R"(select "STATUS_COD_ENV" from "COMPRAS" where "CODCOMPRA" = :c)"),
                       {{QStringLiteral("c"), codCompra}})
        .toString()
        .trimmed();
}

QString NFeCompra::ChaveCompra(int codCompra) const {
    return m_con
        .ExecSQLScalar(QStringLiteral(R"(select "CHAVE" from "COMPRAS" where "CODCOMPRA" = :c)"),
                       {{QStringLiteral("c"), codCompra}})
        .toString()
        .trimmed();
}

// Asks for the database role of the session; m_usuario, the name written to LOG, plays no part in
// it.
bool NFeCompra::superusuario() const {
    return m_con.ExecSQLScalar(QStringLiteral("select rolsuper from pg_roles where rolname = current_user"))
        .toBool();
}

// Commits only when trabalho returns. Any exception undoes the work and goes on to the caller, so
// the printing placed after this call is skipped as well.
void NFeCompra::emTransacao(const std::function<void()>& trabalho) {
    try {
        trabalho();
        m_con.Commit();
    } catch (...) {
        m_con.Rollback();
        throw;
    }
}

// Tries the expected places in order, the first existing file winning, and turns to the operator
// only when none has it. The list is emptied before the search, so a false result leaves no
// earlier document behind to be printed or queried.
bool NFeCompra::CarregarXMLNFe(const QString& chave) {
    TNotasFiscais& notas = m_nfe.NotasFiscais();
    notas.Clear();
    const QString digitos = SomenteNumeros(chave);
    const QString base = m_nfe.Configuracoes().Arquivos().PathSalvar();
    const QDateTime dataNF = DataNF();
    const QString pasta = QDir(base).filePath(PastaMesDe(dataNF));
    const QString nome = digitos + QStringLiteral("-nfe.xml");
    // First the month folder of the purchase's date below the component's save path, such as
    // 202403/NFe/<key>-nfe.xml.
    QStringList candidatos{QDir(pasta).filePath(nome)};
    // Where the component itself keeps the documents of that month: the key's own (its month on the issuer's
    // clock, which this machine's date may not share at a month's turn), then the purchase's date.
    if (const QDate mes = RUVeDFeUtil::MesDaChave(digitos); mes.isValid())
        candidatos
            << QDir(m_nfe.Configuracoes().Arquivos().GetPathNFe(QDateTime(mes, QTime(12, 0)))).filePath(nome);
    if (!digitos.isEmpty())
        candidatos << QDir(m_nfe.Configuracoes().Arquivos().GetPathNFe(dataNF)).filePath(nome);
    QString arquivo;
    // Without digits the name would be a bare "-nfe.xml", so an empty key skips the search and
    // goes straight to the file choice.
    for (const QString& c : candidatos)
        if (!digitos.isEmpty() && QFileInfo::exists(c)) {
            arquivo = c;
            break;
        }
    // The callback is optional; calling an unset std::function would throw.
    if (arquivo.isEmpty() && EscolherArquivo)
        arquivo = EscolherArquivo(QStringLiteral("Selecione a NFE"), pasta);
    if (arquivo.isEmpty())
        return false;
    notas.LoadFromFile(arquivo);
    // The count decides, because a file can be read and still yield no document.
    return notas.Count() > 0;
}

// Only asks and formats the answer; nothing is recorded on the purchase.
RespostaNFe NFeCompra::StatusServico() {
    m_nfe.WebServices().StatusServico().Executar();
    const TNFeStatusServico& s = m_nfe.WebServices().StatusServico();
    RespostaNFe r;
    r.cStat = s.cStat();
    r.xMotivo = s.xMotivo();
    r.dhRecbto = s.dhRecbto();
    // The empty first entry separates this answer from the previous one in the memo. The
    // environment is shown one above its enum value, so 0 appears as 1.
    r.linhas = {QString(),
                QStringLiteral("Status Serviço"),
                QStringLiteral("tpAmb: ") + QString::number(int(s.tpAmb()) + 1),
                QStringLiteral("verAplic: ") + s.verAplic(),
                QStringLiteral("cStat: ") + QString::number(s.cStat()),
                QStringLiteral("xMotivo: ") + s.xMotivo(),
                QStringLiteral("cUF: ") + QString::number(s.cUF()),
                QStringLiteral("dhRecbto: ") + dataHora(s.dhRecbto()),
                QStringLiteral("tMed: ") + QString::number(s.TMed()),
                QStringLiteral("dhRetorno: ") + dataHora(s.dhRetorno()),
                QStringLiteral("xObs: ") + s.xObs()};
    return r;
}

void NFeCompra::imprimirPDF() {
    if (m_nfe.NotasFiscais().Count() > 0)
        m_nfe.NotasFiscais().ImprimirPDF();
}

// Builds one update from the groups of columns the caller asks for; the key and protocol are
// written on every call. It neither commits nor touches STATUS_COD_ENV, so it belongs inside
// emTransacao, with efeitos following where the status counts.
void NFeCompra::registrar(const RespostaNFe& r, int codCompra, bool comStatus, bool comLote) {
    QString sql = QStringLiteral(R"(update "COMPRAS" set "CHAVE" = :chave, "NF_PROT" = :prot)");
    QVariantMap p{{QStringLiteral("chave"), r.chave},
                  {QStringLiteral("prot"), r.protocolo},
                  {QStringLiteral("c"), codCompra}};
    if (comStatus) {
        sql += QStringLiteral(R"(, "STATUS_NF_REC" = :motivo, "DATA_NF_RECTO" = :data)");
        p.insert(QStringLiteral("motivo"), r.xMotivo);
        // An invalid date is bound as a null value, so the column is cleared instead of keeping
        // the date of an earlier answer.
        p.insert(QStringLiteral("data"), r.dhRecbto.isValid() ? QVariant(r.dhRecbto) : QVariant());
    }
    if (comLote) {
        sql += QStringLiteral(R"(, "NF_REC" = :recibo, "STATUS_NF" = :lote)");
        p.insert(QStringLiteral("recibo"), r.recibo);
        p.insert(QStringLiteral("lote"), r.xMotivoLote);
    }
    m_con.ExecSQL(sql + QStringLiteral(R"( where "CODCOMPRA" = :c)"), p);
}

// soma gives the direction: true on authorisation, false on cancellation. Items without a positive
// product code and products without stock control are passed over.
void NFeCompra::estoque(int codCompra, bool soma) {
    TDBQuery q(&m_con);
    q.SQL.SetText(
        QStringLiteral(R"(select "CODPROD", "ITEMCOM_QTDE" from "ITEMCOMPRA" where "CODCOMPRA" = :c )"
                       R"(order by "CODITEMCOMPRA")"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codCompra);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int prod = q.FieldByName(QStringLiteral("CODPROD")).AsInteger();
        if (prod > 0 && m_compra.ControlarEstoque(prod))
            m_compra.AtualizarEstoque(prod, q.FieldByName(QStringLiteral("ITEMCOM_QTDE")).AsFloat(), soma);
    }
}

void NFeCompra::excluirParcelas(int codCompra) {
    // Every instalment's bank and cash entries go, each one logged, then the instalments.
    TDBQuery q(&m_con);
    // The two halves use the same conditions as the deletes below, so the rows logged are the rows
    // removed. The literal in the first column becomes TABELA in LOG.
    q.SQL.SetText(
        QStringLiteral(R"(select 'ITEMCC' as tabela, "CODITEMCC" as codigo, "PARCELA", "DESCRICAO", "VALOR" )"
                       R"(from "ITEMCC" where "CODCOMPRA" = :c and "PARCELA" in )"
                       R"((select "PARCELA" from "VCTOCOMPRA" where "CODCOMPRA" = :c) )"
                       R"(union all select 'DESPCAIXA', "CODDESPCAIXA", "PARCELA", "DESCRICAO", "VALOR" )"
                       R"(from "DESPCAIXA" where "CODCOMPRA" = :c and "PARCELA" in )"
                       R"((select "PARCELA" from "VCTOCOMPRA" where "CODCOMPRA" = :c) order by 1, 2)"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codCompra);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString tabela = q.FieldByName(QStringLiteral("tabela")).AsString();
        // Description and value go in through one arg call, so a "%1" typed inside a description
        // is not taken for a placeholder. Purchase 12, instalment 2 gives "Compra 12 parcela 2
        // ...".
        const QString texto = QStringLiteral("Compra %1 parcela %2 %3 %4 - NF-e cancelada")
                                  .arg(codCompra)
                                  .arg(q.FieldByName(QStringLiteral("PARCELA")).AsInteger())
                                  .arg(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                       q.FieldByName(QStringLiteral("VALOR")).AsString());
        m_con.ExecSQL(
            QStringLiteral(R"(insert into "LOG" ("USUARIO", "DATA", "OPERACAO", "TABELA", "TEXTO") )"
                           R"(values (:usuario, :data, 'D', :tabela, :texto))"),
            {{QStringLiteral("usuario"), m_usuario.left(100)},
             {QStringLiteral("data"), QDateTime::currentDateTime()},
             {QStringLiteral("tabela"), tabela},
             {QStringLiteral("texto"), texto}});
    }
    // Both deletes find their rows through the instalments still in VCTOCOMPRA, so that table must
    // be emptied last; emptied first, the bank and cash entries would match nothing and stay.
    m_con.ExecSQL(QStringLiteral(R"(delete from "ITEMCC" where "CODCOMPRA" = :c and "PARCELA" in )"
                                 R"((select "PARCELA" from "VCTOCOMPRA" where "CODCOMPRA" = :c))"),
                  {{QStringLiteral("c"), codCompra}});
    m_con.ExecSQL(QStringLiteral(R"(delete from "DESPCAIXA" where "CODCOMPRA" = :c and "PARCELA" in )"
                                 R"((select "PARCELA" from "VCTOCOMPRA" where "CODCOMPRA" = :c))"),
                  {{QStringLiteral("c"), codCompra}});
    m_con.ExecSQL(QStringLiteral(R"(delete from "VCTOCOMPRA" where "CODCOMPRA" = :c)"),
                  {{QStringLiteral("c"), codCompra}});
}

// Must get the status as it stood before this answer. From "100", an answer of 135 becomes "101":
// stock goes out, the instalments are deleted and "101" is stored. The same answer again finds
// "101" as the old status and changes nothing more.
void NFeCompra::efeitos(int codCompra, const QString& statusAnterior, int cStat) {
    // A repeated 100 finds "100" already recorded and does not move the stock again.
    if (cStat == 100 && statusAnterior != QLatin1String("100") && EstoqueNaAutorizacao)
        estoque(codCompra, true);
    // A query answers a document cancelled by event with the event's code (135, 155): the purchase records
    // it as cancelled, so that an event code standing there later is never taken for the cancellation.
    const QString novo = TRUVeNFe::CstatCancelada(cStat) ? QStringLiteral("101") : QString::number(cStat);
    if (cancelada(novo) && !cancelada(statusAnterior)) {
        // Stock went in only when the purchase was saved or when the NF-e was authorised.
        estoque(codCompra, false);
        excluirParcelas(codCompra);
    }
    // Written even when no effect applied, since this is the value the next answer is compared
    // with.
    m_con.ExecSQL(QStringLiteral(R"(update "COMPRAS" set "STATUS_COD_ENV" = :s where "CODCOMPRA" = :c)"),
                  {{QStringLiteral("s"), novo}, {QStringLiteral("c"), codCompra}});
}

// Sends a freshly filled document, commits the answer, then prints or queries. Everything needed
// from nota is copied into r before the list is emptied again, because the pointer belongs to that
// list.
RespostaNFe NFeCompra::CriarEnviar() {
    TNotasFiscais& notas = m_nfe.NotasFiscais();
    notas.Clear();
    NotaFiscal* nota = notas.Add();
    m_compra.PreencherNFeCompra(m_nfe, *nota);
    try {
        // The DANFE is printed after the answer is committed, so a printer fault loses nothing.
        m_nfe.Enviar(QStringLiteral("0"), false, false, false);
    } catch (const ERUVeException&) {
        // A refused document still has its answer to record; anything else ends here.
        if (notas.Count() == 0 || notas[0]->cStat() <= 0)
            throw;
    }
    const TNFeRecepcao& env = m_nfe.WebServices().Enviar();
    const TNFeRetRecepcao& ret = m_nfe.WebServices().Retorno();
    RespostaNFe r;
    r.cStat = nota->cStat();
    r.xMotivo = ret.xMotivo();
    r.xMotivoLote = env.xMotivo();
    r.chave = SomenteNumeros(nota->NumID());
    r.protocolo = nota->NFe().procNFe().nProt;
    // The receipt and the date are each taken from the sending step when it has them, otherwise
    // from the return step or the document's protocol.
    r.recibo = env.Recibo().isEmpty() ? ret.Recibo() : env.Recibo();
    r.dhRecbto = env.dhRecbto().isValid() ? env.dhRecbto() : nota->NFe().procNFe().dhRecbto;
    r.linhas = {QString(),
                QStringLiteral("Envio NFe"),
                QStringLiteral("tpAmb: ") +
                    QString::number(int(m_nfe.Configuracoes().WebServices().Ambiente) + 1),
                QStringLiteral("verAplic: ") + ret.verAplic(),
                QStringLiteral("cStat: ") + QString::number(r.cStat),
                QStringLiteral("cUF: ") + QString::number(ret.cUF()),
                QStringLiteral("xMotivo: ") + nota->NFe().procNFe().xMotivo,
                QStringLiteral("cMsg: ") + QString::number(ret.cMsg()),
                QStringLiteral("xMsg: ") + ret.xMsg(),
                QStringLiteral("Recibo: ") + r.recibo,
                QStringLiteral("Protocolo: ") + r.protocolo};
    const int cod = m_compra.CodCompra();
    emTransacao([&] {
        // The row lock holds until the commit, so no other session can change the status between
        // this read and the effects based on it.
        const QString anterior =
            m_con
                .ExecSQLScalar(
                    QStringLiteral(
                        R"(select "STATUS_COD_ENV" from "COMPRAS" where "CODCOMPRA" = :c for update)"),
                    {{QStringLiteral("c"), cod}})
                .toString()
                .trimmed();
        registrar(r, cod, true, true);
        efeitos(cod, anterior, r.cStat);
    });
    if (r.cStat == 100) {
        CarregarXMLNFe(r.chave);
        imprimirPDF();
    } else if (r.cStat > 0) {
        // The key was committed just above, so Consultar can find the purchase by it. Only its
        // lines join r; the code returned stays that of the sending. A zero code skips the query.
        notas.Clear();
        const RespostaNFe q = Consultar();
        r.linhas << q.linhas;
    }
    return r;
}

// Loads the document by the purchase's key, queries it, and records the answer on the purchase
// found by the key that came back, which need not be the one on screen.
RespostaNFe NFeCompra::Consultar() {
    const QString chaveCompra = ChaveCompra(m_compra.CodCompra());
    CarregarXMLNFe(chaveCompra);
    m_nfe.Consultar();
    const TNFeConsulta& c = m_nfe.WebServices().Consulta();
    RespostaNFe r;
    r.cStat = c.cStat();
    r.xMotivo = c.XMotivo();
    r.protocolo = c.Protocolo();
    r.dhRecbto = c.DhRecbto();
    r.chave = SomenteNumeros(c.NFeChave());
    r.linhas = {QString(), QStringLiteral("Consulta NFe"),
                QStringLiteral("cStat: ") + QString::number(r.cStat), QStringLiteral("xMotivo: ") + r.xMotivo,
                QStringLiteral("Protocolo: ") + r.protocolo};
    // The purchase is the one of the queried key: several purchases may share an invoice number.
    TDBQuery q(&m_con);
    q.SQL.SetText(
        QStringLiteral(R"(select "CODCOMPRA", "STATUS_COD_ENV" from "COMPRAS" where "CHAVE" = :chave )"
                       R"(order by "CODCOMPRA" for update)"));
    q.ParamByName(QStringLiteral("chave")).SetAsString(r.chave);
    int cod = 0;
    emTransacao([&] {
        // Opened inside the transaction because the "for update" lock lasts until its end. With no
        // purchase for the key the exception rolls back and nothing is recorded.
        q.Open();
        if (q.IsEmpty())
            throw ERUVeException(QStringLiteral("Número da NFe não encontrado!"));
        cod = q.FieldByName(QStringLiteral("CODCOMPRA")).AsInteger();
        const QString anterior = q.FieldByName(QStringLiteral("STATUS_COD_ENV")).AsString().trimmed();
        q.Close();
        registrar(r, cod, true, false);
        // STATUS_NF is set here and not through comLote, which would also overwrite NF_REC with
        // the receipt this answer does not carry.
        m_con.ExecSQL(QStringLiteral(R"(update "COMPRAS" set "STATUS_NF" = :m where "CODCOMPRA" = :c)"),
                      {{QStringLiteral("m"), r.xMotivo}, {QStringLiteral("c"), cod}});
        efeitos(cod, anterior, r.cStat);
    });
    // After the commit the screen moves to the purchase that was updated, so it reads the recorded
    // values.
    if (cod != m_compra.CodCompra())
        m_compra.VinculaCodCompra(cod);
    if (r.cStat == 100)
        imprimirPDF();
    return r;
}

// Fills and writes the XML without sending it or recording anything in COMPRAS.
QString NFeCompra::GerarNFe() {
    const int cod = m_compra.CodCompra();
    const bool fechada = finalizada(StatusCompra(cod));
    if (fechada && !superusuario())
        throw ERUVeException(QStringLiteral("NFe não pode estar autorizada, cancelada ou denegada!"));
    TNotasFiscais& notas = m_nfe.NotasFiscais();
    notas.Clear();
    NotaFiscal* nota = notas.Add();
    m_compra.PreencherNFeCompra(m_nfe, *nota);
    nota->GerarXML();
    QString arquivo = nota->CalcularNomeArquivoCompleto();
    if (fechada && QFileInfo::exists(arquivo)) {
        // The authorised document stays; the regenerated one goes beside it.
        const QFileInfo fi(arquivo);
        // completeBaseName drops only the last suffix, so "123-nfe.xml" becomes
        // "123-nfe-gerado-20240305143000.xml". The time to the second keeps successive copies
        // apart.
        const QString nome = fi.completeBaseName() + QStringLiteral("-gerado-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                             QStringLiteral(".xml");
        nota->GravarXML(nome, fi.absolutePath());
        return QDir(fi.absolutePath()).filePath(nome);
    }
    nota->GravarXML();
    return arquivo;
}

// The status is checked before the file name, so a closed purchase raises even when no file was
// chosen. An empty name returns a blank answer with cStat 0.
RespostaNFe NFeCompra::CarregarXMLEnviar(const QString& arquivo) {
    const int cod = m_compra.CodCompra();
    if (finalizada(StatusCompra(cod)))
        throw ERUVeException(QStringLiteral("NFe não pode estar autorizada, cancelada ou denegada!"));
    if (arquivo.isEmpty())
        return {};
    TNotasFiscais& notas = m_nfe.NotasFiscais();
    notas.Clear();
    notas.LoadFromFile(arquivo);
    notas.GerarNFe();
    m_nfe.Enviar(QStringLiteral("1"), false, false, false);
    NotaFiscal* nota = notas[0];
    RespostaNFe r;
    r.cStat = nota->cStat();
    r.chave = SomenteNumeros(nota->NumID());
    r.protocolo = nota->NFe().procNFe().nProt;
    r.xMotivo = m_nfe.WebServices().Retorno().xMotivo();
    // Records the key and protocol only. Status code, stock and instalments stay as they are here;
    // Consultar is the path that updates them.
    emTransacao([&] { registrar(r, cod, false, false); });
    if (r.cStat == 100)
        imprimirPDF();
    return r;
}

} // namespace talvex::fiscal
