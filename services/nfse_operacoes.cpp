// The NFS-e screen's operations through the component, the answers stored on their source records and the
// report of the component's emission answer.

#include "data/tdm.h"
#include "finance/email_documento_oauth.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/danfse_class.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "registers/dao_pessoa.h"
#include "services/nfse_campos.h"
#include "services/nfse_dados.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;
using talvex::nfse::TNFSeEmiteResponse;
using talvex::nfse::TNFSeWebserviceResponse;
using talvex::nfse::TNotaFiscal;

namespace talvex::services {

namespace {

// Fixed English words whatever the locale, for the "Sucesso" lines of the report.
QString verdade(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// ERUVeException already holds its text as a QString and is asked for it directly; another
// exception offers only the bytes of what(), which are decoded in the system's local 8-bit
// encoding.
QString mensagem(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ERUVeException*>(&e))
        return r->Message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// Any layout other than the provider's own counts as national. The answer decides both the series
// of the RPS and the sending mode, so it must not change between sending a batch and matching its
// answer.
bool NFSeDados::nacional() const {
    return m_nfse.Configuracoes().Geral().LayoutNFSe != TLayoutNFSe::lnfsProvedor;
}

// notaDoDocumento compares the series of an answered note with this value, so changing either
// constant also changes which answers are recognised as belonging to a document.
QString NFSeDados::serie() const {
    return nacional() ? QStringLiteral("900") : QStringLiteral("1");
}

// Runs f synchronously, which is why callers may hand it lambdas that capture their locals by
// reference. A return inside f leaves only the lambda, so the busy state still ends. The callback
// is optional.
void NFSeDados::operacao(const std::function<void()>& f) {
    if (AoMudarOcupado)
        AoMudarOcupado(true);
    try {
        f();
    } catch (...) {
        // The busy state has to end before the exception goes on, otherwise the screen would keep
        // its buttons off after a failed operation.
        if (AoMudarOcupado)
            AoMudarOcupado(false);
        throw;
    }
    if (AoMudarOcupado)
        AoMudarOcupado(false);
}

void NFSeDados::mostrarLog() {
    if (OnLog)
        OnLog();
}

// Writes one XML for the screen and announces it through OnXml. There is one file name for
// requests and one for answers, so a later step overwrites what an earlier one showed; espera
// keeps a step readable for that many milliseconds before the next. An empty xml changes nothing:
// the path and file of the previous step stay.
void NFSeDados::exibirXml(const QString& xml, bool envio, int espera) {
    if (xml.isEmpty())
        return;
    // A private folder of this screen, the issuer's secrets masked.
    const QString arquivo =
        m_temp->filePath(envio ? QStringLiteral("temp1.xml") : QStringLiteral("temp2.xml"));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(m_nfse.TextoSeguro(xml).toUtf8());
    f.close();
    (envio ? ArquivoXmlEnvio : ArquivoXmlRetorno) = arquivo;
    if (OnXml)
        OnXml();
    // Without a wait function the calling thread itself sleeps. The test above also keeps a
    // negative wait from becoming a huge unsigned one.
    if (espera > 0) {
        if (Aguardar)
            Aguardar(espera);
        else
            QThread::msleep(unsigned(espera));
    }
}

// Rebuilds the report from the component's last emission answer and, where configured, from the
// batch queries made after it. The log is cleared first, so a caller that wants to add lines of
// its own must do so after this call. The two XMLs of the send are shown without a wait; those of
// the batch queries wait a second each.
void NFSeDados::exibirRetorno() {
    TConfiguracoesNFSe& cfg = m_nfse.Configuracoes();
    TNFSeEmiteResponse& e = m_nfse.WebService().Emite();
    Log.clear();
    const QString branco = QStringLiteral(" ");
    linha(QStringLiteral("Requisição"));
    linha(QStringLiteral("Ambiente: ") + TipoAmbienteToStr(cfg.WebServices().Ambiente));
    linha(QStringLiteral("Cidade  : ") + cfg.Geral().xMunicipio() + QLatin1Char('/') + cfg.Geral().xUF());
    linha(QStringLiteral("Provedor: ") + cfg.Geral().xProvedor() + QStringLiteral(" Versão: ") +
          VersaoNFSeParaTexto(cfg.Geral().Versao()));
    linha(branco);
    linha(QStringLiteral("Método Executado: ") + DescricaoModoEnvio(e.ModoEnvio));
    linha(branco);
    linha(QStringLiteral("Parâmetros de Envio"));
    linha(QStringLiteral("Numero do Lote: ") + e.NumeroLote);
    linha(branco);
    linha(QStringLiteral("Parâmetros de Retorno"));
    // A send that never left has no date: the zero date would read as one.
    const bool comData = e.Data.isValid() && e.Data.date() > QDate(1899, 12, 30);
    linha(QStringLiteral("Data de Envio : ") +
          (comData ? DateToStr(e.Data.date(), TFormatSettings::Brazil()) : QStringLiteral("não enviado")));
    linha(QStringLiteral("Numero do Prot: ") + e.Protocolo);
    linha(QStringLiteral("Numero da Nota: ") + e.NumeroNota);
    linha(QStringLiteral("Link          : ") + e.Link);
    linha(QStringLiteral("Código Verif. : ") + e.CodigoVerificacao);
    linha(QStringLiteral("Sucesso       : ") + verdade(e.Sucesso));
    exibirXml(e.XmlEnvio(), true, 0);
    exibirXml(e.XmlRetorno(), false, 0);
    // Shared by the emission answer and both batch queries through their common base type. An
    // empty collection prints nothing, not even its title, so a clean answer adds no lines here.
    const auto mensagens = [&](TNFSeWebserviceResponse& r) {
        const auto lista = [&](talvex::nfse::TNFSeEventoCollection& c, const char* titulo) {
            if (c.Count() == 0)
                return;
            linha(branco);
            linha(QString::fromUtf8(titulo));
            for (int i = 0; i < c.Count(); ++i) {
                linha(QStringLiteral("Código  : ") + c[i]->Codigo);
                linha(QStringLiteral("Mensagem: ") + c[i]->Descricao);
                linha(QStringLiteral("Correção: ") + c[i]->Correcao);
                linha(QStringLiteral("---------"));
            }
        };
        lista(r.Erros(), "Erro(s):");
        lista(r.Alertas(), "Alerta(s):");
    };
    mensagens(e);
    // The batch queries that follow a send report the same lines.
    const auto consultaDoLote = [&](const QString& metodo, const auto& r) {
        linha(branco);
        linha(branco);
        linha(QStringLiteral("Método Executado: ") + metodo);
        linha(branco);
        linha(QStringLiteral("Parâmetros de Envio"));
        linha(QStringLiteral("Numero do Prot: ") + r.Protocolo);
        linha(QStringLiteral("Numero do Lote: ") + r.NumeroLote);
        linha(branco);
        linha(QStringLiteral("Parâmetros de Retorno"));
        linha(QStringLiteral("Situação Lote : ") + r.Situacao);
        linha(QStringLiteral("Sucesso       : ") + verdade(r.Sucesso));
    };
    // The follow-up section needs the setting turned on, something to query by (a protocol or a
    // batch number) and a provider. The provider's own flags then choose the queries: one with
    // both flags gets both blocks, status first.
    if (cfg.Geral().ConsultaLoteAposEnvio && (!e.Protocolo.isEmpty() || !e.NumeroLote.isEmpty()) &&
        m_nfse.Provider()) {
        const talvex::nfse::TConfigGeral& pg = m_nfse.Provider()->GetConfigGeral();
        if (pg.ConsultaSitLote) {
            auto& s = m_nfse.WebService().ConsultaSituacao();
            consultaDoLote(QStringLiteral("Consultar a Situacao"), s);
            exibirXml(s.XmlEnvio(), true, 1000);
            exibirXml(s.XmlRetorno(), false, 1000);
            mensagens(s);
        }
        if (pg.ConsultaLote) {
            auto& l = m_nfse.WebService().ConsultaLoteRps();
            consultaDoLote(QStringLiteral("Consultar o Lote de Rps"), l);
            // The summaries are the notes the batch query lists, each with the RPS it came from;
            // the heading is left out when there are none.
            if (l.Resumos().Count() > 0) {
                linha(branco);
                linha(QStringLiteral("Resumo(s):"));
                for (int i = 0; i < l.Resumos().Count(); ++i) {
                    const auto& r = *l.Resumos()[i];
                    linha(QStringLiteral("Numero Nota       : ") + r.NumeroNota);
                    linha(QStringLiteral("Código Verificação: ") + r.CodigoVerificacao);
                    linha(QStringLiteral("Numero Rps        : ") + r.NumeroRps);
                    linha(QStringLiteral("Série Rps         : ") + r.SerieRps);
                    linha(QStringLiteral("---------"));
                }
            }
            exibirXml(l.XmlEnvio(), true, 1000);
            exibirXml(l.XmlRetorno(), false, 1000);
            mensagens(l);
        }
    }
    // The screen is told once, after the last line, so during the waits above it has been notified
    // of the XMLs but not yet of the new log.
    mostrarLog();
}

QString NFSeDados::motivoDaFalha(TNFSeWebserviceResponse& r) {
    // No answer at all: it stopped before sending (an address, a namespace, an action or a package the
    // settings lack) or on the way; the component's own text names the key or the server.
    QString texto = r.XmlRetorno().trimmed().isEmpty()
                        ? QStringLiteral("A NFS-e não foi emitida: nada foi recebido pela prefeitura.")
                        : QStringLiteral("A prefeitura não emitiu a NFS-e.");
    // One line per error. Code "X1", description "Valor inválido" and correction "Informe o valor"
    // give "X1 - Valor inválido Correção: Informe o valor"; an empty code drops the " - " with it,
    // and a blank correction drops its label. Alerts are not part of this message, they appear
    // only in the log.
    for (int i = 0; i < r.Erros().Count(); ++i) {
        const auto& e = *r.Erros()[i];
        texto += QLatin1Char('\n') + (e.Codigo.isEmpty() ? QString() : e.Codigo + QStringLiteral(" - ")) +
                 e.Descricao;
        if (!e.Correcao.trimmed().isEmpty())
            texto += QStringLiteral(" Correção: ") + e.Correcao.trimmed();
    }
    return texto + QStringLiteral("\nO motivo também fica no log da tela.");
}

// Compares the provider on the answered note with the company by digits alone, so punctuation does
// not matter. It must be asked before gravarRetorno, which does not check this itself.
bool NFSeDados::prestadorDaEmpresa(TNotaFiscal& nota, QStringList& recusas, int rps) {
    // Pads to 14 digits so that a number stored without its leading zero still matches:
    // "1234567000100" becomes "01234567000100". An empty text stays empty, because fourteen zeros
    // would pass for a real number and defeat the emptiness test below.
    const auto digitos = [](const QString& t) {
        const QString d = talvex::text::onlyDigits(t);
        return d.isEmpty() ? d : d.rightJustified(14, QLatin1Char('0'));
    };
    const talvex::nfse::TDadosPrestador& p = nota.NFSe().Prestador;
    const QString daNota = digitos(p.IdentificacaoPrestador.CpfCnpj), daEmpresa = digitos(cnpj());
    // A note that names no provider is the one sent; one naming another is not this company's.
    if (daNota.isEmpty() || daEmpresa.isEmpty() || daNota == daEmpresa)
        return true;
    // The RPS number is filled in first; the four texts then go in through a single multi-argument
    // call, which replaces their places in one pass. A "%" followed by a digit in a company name
    // is therefore not taken for another placeholder.
    const QString recusa =
        QStringLiteral(
            "RPS %1: a nota da resposta é do prestador %2 (CNPJ %3), e não da empresa %4 (CNPJ %5); "
            "nada foi gravado. Confira o endereço do serviço e o certificado nas configurações da "
            "NFS-e.")
            .arg(rps)
            .arg(p.RazaoSocial.trimmed(), daNota, texto(*m_fonte.ZQEmpresa, "RAZAOSOC").trimmed(), daEmpresa);
    recusas << recusa;
    m_avisos << recusa;
    return false;
}

// Finds the note by RPS number and not by its position in the list, so an answer in another order,
// or with notes absent, is not stored on the wrong record. The pointer belongs to the component's
// list and is of no use once that list is cleared.
TNotaFiscal* NFSeDados::notaDoDocumento(const iModeloFiscalNFSe& doc) {
    talvex::nfse::TNotasFiscais& notas = m_nfse.NotasFiscais();
    const QString numero = QString::number(doc.GetNumRPS());
    for (int i = 0; i < notas.Count(); ++i) {
        const TNFSe& n = notas[i]->NFSe();
        // A note without a series is accepted on its number alone. With a series it must match
        // too: for RPS 12 in series "1", a note 12 of series "2" is passed over.
        if (n.IdentificacaoRps.Numero.trimmed() == numero &&
            (n.IdentificacaoRps.Serie.trimmed().isEmpty() || n.IdentificacaoRps.Serie.trimmed() == serie()))
            return notas[i];
    }
    return nullptr;
}

// Stores the note on the source record of m_atual, so the caller must set m_atual to the note's
// document first. The update is committed here, per document: what was stored for earlier
// documents stays when a later one fails.
void NFSeDados::gravarRetorno(Gravacao tipo, TNotaFiscal& nota, const QString& lote) {
    const iModeloFiscalNFSe& doc = *m_atual;
    const TNFSe& n = nota.NFSe();
    const QString numero = n.Numero.trimmed();
    const bool temNumero = !numero.isEmpty();
    // Cancelled wins even without a number, while "EMITIDA" needs both the normal status and a
    // number. In the remaining cases the text stays null and the coalesce in the statement stores
    // an empty string.
    QString retorno;
    if (n.SituacaoNfse == talvex::nfse::TStatusNFSe::snCancelado)
        retorno = QStringLiteral("CANCELADA");
    else if (n.SituacaoNfse == talvex::nfse::TStatusNFSe::snNormal && temNumero)
        retorno = QStringLiteral("EMITIDA");
    // Table and key names cannot be bound as parameters, so they are put into the text from the
    // document's origin; the values are bound.
    const QString tabela = TabelaNFSe(doc.GetOrigemNFSe());
    QString sql =
        QStringLiteral(R"(update "%1" )").arg(tabela) +
        QStringLiteral(
            R"(set "DATA_EMISSAO_NFSE" = :dataEmissaoNFSE, "RETORNO_NFSE" = coalesce(:retornoNFSE, ''))") +
        QStringLiteral(
            R"(, "LINK_NFSE" = :linkNFSE, "CTR_NFSE" = :ctrNFSE, "CTR_PREF_NFSE" = :ctrPrefNFSE)") +
        QStringLiteral(R"(, "LOTE_NFSE" = :loteNFSE)");
    // An invalid issue date is stored as null. A blank or non-numeric batch or RPS number becomes
    // 0, which is what toInt gives on failure.
    QVariantMap p{
        {QStringLiteral("dataEmissaoNFSE"), n.DataEmissao.isValid() ? QVariant(n.DataEmissao) : QVariant()},
        {QStringLiteral("retornoNFSE"), retorno},
        {QStringLiteral("linkNFSE"), n.Link},
        {QStringLiteral("ctrNFSE"), n.IdentificacaoRps.Numero.trimmed().toInt()},
        {QStringLiteral("ctrPrefNFSE"), n.CodigoVerificacao},
        {QStringLiteral("loteNFSE"), lote.trimmed().toInt()},
        {QStringLiteral("ID"), doc.GetID()}};
    // The column is named only when the note has a number, so an answer without one leaves a
    // number stored earlier in place instead of overwriting it.
    if (temNumero) {
        sql += QStringLiteral(R"(, "NFSE" = :NFSE)");
        p.insert(QStringLiteral("NFSE"), numero.toLongLong());
    }
    // Only the e-mail store touches the mail date; storing the answer of another operation leaves
    // it as it was.
    if (tipo == Gravacao::Email) {
        sql += QStringLiteral(R"(, "DATA_EMAIL_NFSE" = :dataEmail)");
        p.insert(QStringLiteral("dataEmail"), QDateTime::currentDateTime());
    }
    sql += QStringLiteral(R"( where "%1" = :ID)").arg(ChaveNFSe(doc.GetOrigemNFSe()));
    TDBConnection& c = ConexaoNFSe();
    // The connection commits nothing but numbers and answers, so a transaction still open here is
    // a leftover. It is dropped so that the commit below covers only this document's updates.
    if (c.InTransaction())
        c.Rollback();
    try {
        c.ExecSQL(sql, p);
        // For a service order, the note's number also goes to the instalments of that order, whose
        // CODSERV is the document's key. It shares the transaction, so the order and its
        // instalments either both get the number or neither does.
        if (doc.GetOrigemNFSe() == TOrigemNFSe::orServicos && temNumero)
            c.ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "NF" = :NF where "CODSERV" = :codServ)"),
                      {{QStringLiteral("NF"), numero}, {QStringLiteral("codServ"), doc.GetID()}});
        c.Commit();
    } catch (...) {
        // Undoes the first update when the second or the commit fails, then lets the caller see
        // the original error.
        c.Rollback();
        throw;
    }
}

// Loads the same keys again so the documents show what was just stored, and puts the current one
// back by its position, since the pointer held before refers to the document from before the
// reload. The index is -1 without a current document; one that is not in the list gets the old
// list's size, which the range test rejects when the list comes back equally long.
void NFSeDados::recarregar() {
    const int atual =
        m_atual ? int(std::find(m_lista.begin(), m_lista.end(), m_atual) - m_lista.begin()) : -1;
    CarregarListaNFSe(m_listaID, m_origem);
    if (atual >= 0 && atual < int(m_lista.size()))
        m_atual = m_lista[size_t(atual)];
}

// Loads the document's saved XML into the component's list, without clearing it first: the callers
// do that. A missing file gives false, or a file dialog when perguntar is set; cancelling the
// dialog gives false too.
bool NFSeDados::carregarArquivo(TipoArquivo tipo, bool perguntar) {
    QString arquivo = ObterNomeArquivo(tipo, false);
    if (!QFileInfo::exists(arquivo)) {
        if (!perguntar)
            return false;
        const bool rps = tipo == TipoArquivo::RPS;
        QString escolhido;
        if (!PromptForOpenFile(
                escolhido,
                rps ? QStringLiteral("Arquivos Rps (*-Rps.xml)|*-Rps.xml|Arquivos XML (*.xml)|*.xml|"
                                     "Todos os Arquivos (*.*)|*.*")
                    : QStringLiteral("Arquivos NFSe (*-NFSe.xml)|*-NFSe.xml|Arquivos XML "
                                     "(*.xml)|*.xml|Todos os Arquivos (*.*)|*.*"),
                m_nfse.Configuracoes().Arquivos().PathSalvar(),
                rps ? QStringLiteral("*-Rps.xml") : QStringLiteral("*-NFSe.xml"),
                rps ? QStringLiteral("Selecione o Rps") : QStringLiteral("Selecione a NFSe")))
            return false;
        arquivo = escolhido;
    }
    return m_nfse.NotasFiscais().LoadFromFile(arquivo, true);
}

// Fills one RPS per document, sends them as one batch, reports, then stores each answered note on
// its record. The order matters: the report clears the log, so the notices go in after it, and the
// reload comes after the storing loop, which walks m_lista directly.
void NFSeDados::CriarEnviarRPS() {
    operacao([this] {
        m_avisos.clear();
        bool falhou = false;
        QString lote;
        // Filling and sending share one try: if a single document cannot be filled, nothing is
        // sent for the others either.
        try {
            m_nfse.NotasFiscais().Clear();
            for (const iModeloFiscalNFSePtr& d : m_lista) {
                m_atual = d;
                PreencherRPS(*d);
            }
            // The batch goes out under the last document's number, and that same number is stored
            // on each record: documents numbered 7, 8 and 9 are sent and stored as batch "9". An
            // empty list gives "0".
            lote = QString::number(m_lista.empty() ? 0 : m_lista.back()->GetNumLote());
            m_nfse.Emitir(lote, nacional() ? TmodoEnvio::meUnitario : TmodoEnvio::meAutomatico, true);
        } catch (const std::exception& e) {
            falhou = true;
            ShowMessage(QStringLiteral("Erro: ") + mensagem(e));
        }
        // A send the municipality refused, or one that did not go out, stores nothing: the records keep
        // their numbers, and the reason is said in a message as well as kept in the log.
        TNFSeEmiteResponse& emite = m_nfse.WebService().Emite();
        // Counts as refused only when no exception was shown already, so the user gets one message
        // for a failure and not two.
        const bool recusada = !falhou && emite.Erros().Count() > 0;
        falhou = falhou || recusada;
        exibirRetorno();
        if (recusada)
            ShowMessage(motivoDaFalha(emite));
        if (!falhou) {
            QStringList outroPrestador;
            for (const iModeloFiscalNFSePtr& d : m_lista) {
                m_atual = d;
                TNotaFiscal* nota = notaDoDocumento(*d);
                // The refusal has already been added to m_avisos by the check, so the document is
                // skipped without the second notice below.
                if (nota && !prestadorDaEmpresa(*nota, outroPrestador, d->GetNumRPS()))
                    continue;
                if (nota)
                    gravarRetorno(Gravacao::Operacao, *nota, lote);
                else
                    m_avisos << QStringLiteral(
                                    "RPS %1: a resposta não trouxe a nota deste registro; nada foi gravado.")
                                    .arg(d->GetNumRPS());
            }
            recarregar();
            if (!outroPrestador.isEmpty())
                ShowMessage(outroPrestador.join(QLatin1Char('\n')));
        }
        // Appended after exibirRetorno, which would have wiped these lines, and the screen is told
        // again because it was last notified before they existed.
        if (!m_avisos.isEmpty()) {
            linha(QStringLiteral(" "));
            Log << m_avisos;
            mostrarLog();
        }
        m_nfse.NotasFiscais().Clear();
    });
}

// Queries the documents one at a time, each by the number and series in its own RPS file. The
// report is rebuilt for each, so at the end the log holds only the last one's.
void NFSeDados::ConsultarNFSePorRPS() {
    operacao([this] {
        try {
            m_nfse.NotasFiscais().Clear();
            // A copy, because recarregar replaces the contents of m_lista while this loop is still
            // running.
            const std::vector<iModeloFiscalNFSePtr> docs = m_lista;
            for (const iModeloFiscalNFSePtr& d : docs) {
                m_atual = d;
                // The list is cleared once, before the loop, so notes pile up over the documents.
                // The count before loading is the index of the note this file adds; if the count
                // did not grow, no file was loaded.
                const int antes = m_nfse.NotasFiscais().Count();
                carregarArquivo(TipoArquivo::RPS, true);
                if (m_nfse.NotasFiscais().Count() <= antes)
                    throw ERUVeException(
                        QStringLiteral("Arquivo RPS do registro %1 não encontrado.").arg(d->GetID()));
                TNotaFiscal& nota = *m_nfse.NotasFiscais()[antes];
                // The user may have picked the file by hand, so its number is checked against the
                // document before the query. A mismatch ends the whole operation; documents
                // handled before it keep what was stored.
                if (nota.NFSe().IdentificacaoRps.Numero.trimmed() != QString::number(d->GetNumRPS())) {
                    ShowMessage(QStringLiteral(
                        "Arquivo RPS selecionado não corresponde com o registro selecionado!"));
                    return;
                }
                m_nfse.ConsultarNFSePorRps(nota.NFSe().IdentificacaoRps.Numero,
                                           nota.NFSe().IdentificacaoRps.Serie, QStringLiteral("1"));
                exibirRetorno();
                // Without a verification code on the note, nothing is stored and the record stays
                // as it was.
                if (!nota.NFSe().CodigoVerificacao.isEmpty()) {
                    gravarRetorno(Gravacao::Operacao, nota, QString::number(d->GetNumLote()));
                    recarregar();
                }
            }
        } catch (const std::exception& e) {
            ShowMessage(QStringLiteral("Erro: ") + mensagem(e));
        }
    });
}

// Collects the saved notes of the whole list first, then prints them and makes the PDFs in one go.
// A document whose file is missing and whose dialog is cancelled is left out, and the rest are
// still printed.
void NFSeDados::ImprimirDANFSe() {
    operacao([this] {
        try {
            m_nfse.NotasFiscais().Clear();
            for (const iModeloFiscalNFSePtr& d : m_lista) {
                m_atual = d;
                carregarArquivo(TipoArquivo::NFSe, true);
            }
            if (m_nfse.NotasFiscais().Count() == 0)
                return;
            // Has to be set before the PDFs are made. It is changed on the component's shared
            // configuration and is not put back afterwards.
            m_nfse.Configuracoes().Arquivos().NomeLongoNFSe = true;
            m_nfse.NotasFiscais().Imprimir();
            m_nfse.NotasFiscais().ImprimirPDF();
        } catch (const std::exception& e) {
            ShowMessage(QStringLiteral("Erro: ") + mensagem(e));
        }
    });
}

// Sends the saved note of each document by mail and stamps the record. With one document the user
// confirms or edits the address, and cancelling ends the operation; with several, the taker's
// registered addresses are used without asking.
void NFSeDados::EnviarEmail(const TextosEmailNFSe& textos, const QString& selecionado) {
    operacao([&] {
        const bool um = m_lista.size() == 1;
        for (const iModeloFiscalNFSePtr& d : std::vector<iModeloFiscalNFSePtr>(m_lista)) {
            m_atual = d;
            QStringList para;
            if (um) {
                QString e = selecionado;
                if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), e))
                    return;
                para << e.trimmed();
            } else {
                para = EmailsDoTomador();
            }
            // Comparing with a null QString also matches empty strings, so blank entries such as
            // those from "a;;b" go as well. An address left blank in the prompt thus ends up as no
            // recipient.
            para.removeAll(QString());
            const QString arquivo = ObterNomeArquivo(TipoArquivo::NFSe, false);
            // A document without an address or without a saved XML is passed over without a
            // message and gets no mail date. The test also guarantees the first recipient taken
            // below.
            if (para.isEmpty() || !QFileInfo::exists(arquivo))
                continue;
            // Stays null when no authorisation is kept for the origin, and that null is what
            // selects the component's own send further down.
            std::unique_ptr<talvex::finance::EmailDocumentoOAuth> oauth;
            if (!TokenEmail().isEmpty())
                oauth = std::make_unique<talvex::finance::EmailDocumentoOAuth>(OrigemEmail());
            // The list is emptied for each document so that index 0 is the note just loaded. The
            // note is used by reference until it is stored, so the list must not be cleared again
            // before then.
            m_nfse.NotasFiscais().Clear();
            m_nfse.NotasFiscais().LoadFromFile(arquivo, true);
            m_nfse.Configuracoes().Arquivos().NomeLongoNFSe = true;
            TNotaFiscal& nota = *m_nfse.NotasFiscais()[0];
            if (oauth) {
                // The origin's OAuth2 authorisation carries the XML and the DANFSe the SMTP send attaches;
                // the send takes one recipient, so each address of the taker's list gets its own mail.
                oauth->AnexarXml(m_nfse.GetNumID(&nota.NFSe()) + QStringLiteral("-nfse.xml"),
                                 [&nota](QIODevice* s) { nota.GravarStream(*s); });
                if (TRUVeNFSeXDANFSeClass* danfse = m_nfse.DANFSE()) {
                    danfse->ImprimirDANFSePDF(&nota.NFSe());
                    oauth->Anexar(danfse->ArquivoPDF(), QStringLiteral("O PDF da DANFSe"));
                }
                oauth->Enviar(para, textos.Assunto, textos.Mensagem);
            } else {
                // Each address of the taker's list receives the mail: the first as recipient, the others
                // copied.
                nota.EnviarEmail(para.first(), textos.Assunto, textos.Mensagem.split(QLatin1Char('\n')), true,
                                 para.mid(1), {}, {}, true);
            }
            // Comes after the send, so a mail that throws leaves no date on its record. Besides
            // the date, it writes the return columns again from the note read from the file.
            gravarRetorno(Gravacao::Email, nota, QString::number(d->GetNumLote()));
        }
    });
}

// Sends a new RPS in place of the current document's note. It works on exactly one document, since
// the code asked for and the note number passed on refer to a single note.
void NFSeDados::SubstituirNFSe() {
    operacao([this] {
        if (m_lista.size() > 1) {
            ShowMessage(QStringLiteral("Selecione somente um registro de NFSe para efetuar a substituição!"));
            return;
        }
        if (m_lista.empty())
            return;
        m_nfse.NotasFiscais().Clear();
        m_atual = m_lista.front();
        QString codigo;
        const QString rotulo =
            QStringLiteral("Código\r\r1 - Erro de emissão\r2 - Serviço não concluído\r3 - RPS "
                           "Cancelado na Emissão");
        // Asked before the RPS is filled, so cancelling leaves the component's list empty and
        // sends nothing.
        if (!InputQuery(QStringLiteral("Substituir NFSe "), rotulo, codigo))
            return;
        PreencherRPS(*m_atual);
        // A number of 0 means the record has no note number, and it is passed as an empty text
        // rather than as "0".
        m_nfse.SubstituirNFSe(m_atual->GetNumNFSe() == 0 ? QString() : QString::number(m_atual->GetNumNFSe()),
                              QStringLiteral("1"), codigo, QString(), QString(), QString(), QString());
        exibirRetorno();
        TNotaFiscal& nota = *m_nfse.NotasFiscais()[0];
        // Both halves must be confirmed before the record changes: a verification code on the new
        // note and a cancellation code for the old one. With only one of them the report is shown
        // but nothing is stored.
        if (!nota.NFSe().CodigoVerificacao.isEmpty() &&
            !m_nfse.WebService().SubstituiNFSe().InfCancelamento().CodCancelamento.isEmpty()) {
            gravarRetorno(Gravacao::Operacao, nota, QString::number(m_atual->GetNumLote()));
            recarregar();
        }
    });
}

} // namespace talvex::services
