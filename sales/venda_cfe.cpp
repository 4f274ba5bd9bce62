/*
 * Issues, reprints and cancels the CF-e of a sale through the SAT device and records the outcome
 * on the sale. Emitir reads the stored status and either reprints from the XML file or builds a
 * new document from the sale's rows; Cancelar builds the cancellation from the issued file. Both
 * sends follow one order: ask the operator, build the XML, lock the sale row, call the device,
 * write, commit. The device's answer cannot be rolled back with the database, so failures after it
 * are reported with what must be registered by hand.
 */
#include "sales/venda_cfe.h"

#include "finance/movimentos.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat.h"
#include "fiscaltables/fiscal_utils.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "sales/venda_totais.h"

#include <QFile>
#include <QFileInfo>

namespace talvex::sales {

namespace {

using talvex::sat::TCFe;

// The server's answer when a lock could not be taken in time (NOWAIT or lock_timeout).
const QString kLockNaoDisponivel = QStringLiteral("55P03");

// Documents a sale keeps once issued: the CF-e issued and cancelled, the NFC-e authorised and cancelled.
bool temDocumento(int status) {
    return status == 6000 || status == 7000 || status == 100 || status == 101;
}

void abrirCFe(TDBQuery& q, const QString& sql, const QVariantMap& params) {
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// The CF-e columns of a sale as read without a lock. Another workstation may change them while a
// question is on screen, so a send checks the status again in travarVenda.
struct CabecalhoCFe {
    int Status = 0;
    QString Chave, ChaveCanc;
    QDateTime Data;
    int Numero = 0;
};

CabecalhoCFe lerCabecalho(TDBConnection& c, int codVenda) {
    TDBQuery q(&c);
    abrirCFe(q,
             QStringLiteral(R"(select "C_STAT_CFE", "CHAVE_CFE", "CHAVE_CFE_CAN", "DATA_CFE", "N_CFE" )"
                            R"(from "VENDAS" where "CODVENDA" = :cod)"),
             {{QStringLiteral("cod"), codVenda}});
    if (q.IsEmpty())
        throw ERUVeException(QStringLiteral("Saída %1 não encontrada.").arg(codVenda));
    CabecalhoCFe h;
    // A sale never sent has a null status, read as 0, which Emitir treats as not yet issued.
    h.Status = q.FieldByName(QStringLiteral("C_STAT_CFE")).IsNull()
                   ? 0
                   : q.FieldByName(QStringLiteral("C_STAT_CFE")).AsInteger();
    h.Chave = q.FieldByName(QStringLiteral("CHAVE_CFE")).AsString().trimmed();
    h.ChaveCanc = q.FieldByName(QStringLiteral("CHAVE_CFE_CAN")).AsString().trimmed();
    // A null date leaves Data invalid, and the callers test isValid before taking the year and
    // month from it.
    if (!q.FieldByName(QStringLiteral("DATA_CFE")).IsNull())
        h.Data = q.FieldByName(QStringLiteral("DATA_CFE")).AsDateTime();
    h.Numero = q.FieldByName(QStringLiteral("N_CFE")).IsNull()
                   ? 0
                   : q.FieldByName(QStringLiteral("N_CFE")).AsInteger();
    return h;
}

// CSOSN by the item's tax situation; nothing for a code the CF-e does not take.
bool csosnDe(const QString& sitTrib, TCSOSNIcms& csosn) {
    static const std::pair<const char*, TCSOSNIcms> tabela[] = {
        {"101", TCSOSNIcms::csosn101}, {"102", TCSOSNIcms::csosn102}, {"103", TCSOSNIcms::csosn103},
        {"202", TCSOSNIcms::csosn202}, {"300", TCSOSNIcms::csosn300}, {"500", TCSOSNIcms::csosn500},
        {"900", TCSOSNIcms::csosn900}};
    // The match is exact, so the caller passes the code already trimmed. On false, csosn is left
    // untouched and the caller must not use it.
    for (const auto& [codigo, valor] : tabela)
        if (sitTrib == QLatin1String(codigo)) {
            csosn = valor;
            return true;
        }
    return false;
}

void rollbackSilencioso(TDBConnection& c) {
    // Called mostly from error handlers: an exception leaving here would replace the error being
    // handled, and a later "throw;" could not pass on the first one.
    try {
        c.Rollback();
    } catch (const ERUVeException&) {
        // The transaction is gone with its session; nothing of it was committed.
    }
}

} // namespace

bool ItemCFe::Incompleto() const {
    // Blank text counts as missing. Only these three codes are tested; quantity, price and the
    // validity of the codes are not.
    return NCM.trimmed().isEmpty() || CFOP.trimmed().isEmpty() || SitTrib.trimmed().isEmpty();
}

int MeioPagamentoCFe(const QString& tipoPagto) {
    // Only case and outer spaces are ignored: "Cartao Debito " gives mpCartaodeDebito, while any
    // other text, the empty one included, ends as mpOutros.
    const QString t = tipoPagto.trimmed().toUpper();
    if (t == QLatin1String("DINHEIRO"))
        return int(TCodigoMP::mpDinheiro);
    if (t == QLatin1String("CHEQUE"))
        return int(TCodigoMP::mpCheque);
    if (t == QLatin1String("CARTAO DEBITO"))
        return int(TCodigoMP::mpCartaodeDebito);
    if (t == QLatin1String("CARTAO CREDITO"))
        return int(TCodigoMP::mpCartaodeCredito);
    return int(TCodigoMP::mpOutros);
}

VendaCFe::VendaCFe(TDBConnection& conexao, AmbienteCFe ambiente)
    : m_conexao(conexao), m_amb(std::move(ambiente)) {
    // Checked once here, because the other methods dereference m_amb.SAT without a test. The
    // settings file and the callbacks are optional and are tested where they are used.
    if (!m_amb.SAT)
        throw ERUVeException(QStringLiteral("SAT não configurado nesta estação."));
}

VendaCFe::~VendaCFe() = default;

QString VendaCFe::caminhoXML(const QString& chave, bool cancelamento) {
    TModeloFiscalSATUtils utils;
    // m_dataCFe is "yyyyMM", so "202403" gives year "2024" and month "03". Emitir and Cancelar set
    // it from the sale's date before loading a file; with no date both parts are empty.
    return utils.ObterCaminhoXML_CFE(m_dataCFe.left(4), m_dataCFe.mid(4, 2), chave, cancelamento);
}

bool VendaCFe::carregarCFe(const QString& chave, bool cancelamento) {
    TRUVeSAT& sat = *m_amb.SAT;
    const QString documento = cancelamento ? QStringLiteral("cancelamento do CFe") : QStringLiteral("CFe");
    CaminhoXML_CFE = caminhoXML(chave, cancelamento);
    QString arquivo = CaminhoXML_CFE;
    // A file that is not at its computed path may have been moved, so the operator can point to
    // it. Every failure in this method shows its own message, so callers just return on false.
    if (!QFileInfo(arquivo).isFile()) {
        QString escolha = arquivo;
        if (!PromptForOpenFile(escolha, QStringLiteral("Arquivo XML|*.xml"), QFileInfo(arquivo).path(),
                               QStringLiteral("xml"))) {
            MessageDlg(QStringLiteral("Arquivo XML do %1 não encontrado:\r%2\rNada foi feito; localize o "
                                      "arquivo e tente novamente.")
                           .arg(documento, CaminhoXML_CFE),
                       mtWarning, {mbOK});
            return false;
        }
        arquivo = escolha;
    }
    QString lida;
    try {
        // The sale and the cancellation load into separate objects of the device, so one can be
        // loaded without losing the other.
        if (cancelamento) {
            sat.CFeCanc().LoadFromFile(arquivo);
            lida = sat.CFeCanc().infCFe.ID;
        } else {
            sat.CFe().LoadFromFile(arquivo);
            lida = sat.CFe().infCFe.ID;
        }
    } catch (const ERUVeException& e) {
        MessageDlg(QStringLiteral("Não foi possível ler o arquivo %1:\r%2").arg(arquivo, e.Message()),
                   mtError, {mbOK});
        return false;
    }
    // Another sale's file would print or cancel a document that is not this sale's.
    if (talvex::text::onlyDigits(lida) != talvex::text::onlyDigits(chave)) {
        // The wrong document is dropped from memory, so that nothing later can print or cancel it.
        // The keys are compared by digits alone, which ignores any letters in front of them.
        cancelamento ? sat.CFeCanc().Clear() : sat.CFe().Clear();
        MessageDlg(
            QStringLiteral("O arquivo %1 não é o %2 desta venda (chave %3).").arg(arquivo, documento, chave),
            mtError, {mbOK});
        return false;
    }
    // Keeps the path really read, which may be the operator's choice instead of the computed one.
    CaminhoXML_CFE = arquivo;
    return true;
}

void VendaCFe::imprimir(bool cancelamento) {
    // The station's printing setup, when given, has to run before the device object prints.
    if (m_amb.PrepararImpressao)
        m_amb.PrepararImpressao();
    if (cancelamento)
        m_amb.SAT->ImprimirExtratoCancelamento();
    else
        m_amb.SAT->ImprimirExtrato();
}

// Rebuilds the device's CF-e from the sale, its items and its instalments, and returns the
// descriptions of the items left out. It writes nothing to the database, so the caller can still
// give up after seeing that list.
QStringList VendaCFe::PreencherCFe(int codVenda) {
    TRUVeSAT& sat = *m_amb.SAT;
    TCFe& c = sat.CFe();
    sat.InicializaCFe();
    // Without a settings file the XML is indented, the same default as for a missing key.
    c.IdentarXML =
        !m_amb.Ini || m_amb.Ini->ReadBool(QStringLiteral("SAT"), QStringLiteral("FormatarXML"), true);
    c.TamanhoIdentacao = 3;
    // The terminal's own register number, as the settings hold it.
    c.ide.numeroCaixa = m_amb.Ini
                            ? m_amb.Ini->ReadInteger(QStringLiteral("SAT"), QStringLiteral("NumeroCaixa"),
                                                     sat.Config().ide_numeroCaixa)
                            : sat.Config().ide_numeroCaixa;

    TDBQuery q(&m_conexao);
    const QVariantMap cod{{QStringLiteral("cod"), codVenda}};
    abrirCFe(
        q,
        QStringLiteral(R"(select v."CPF_VENDA", c."RAZAOSOC", v."DESCVALOR", v."DADOSADIC" from "VENDAS" v )"
                       R"(left join "CADCLI" c on c."CODCLI" = v."CODCLI" where v."CODVENDA" = :cod)"),
        cod);
    // The left join keeps a sale with no registered customer, so an empty result can only mean
    // that the sale does not exist.
    if (q.IsEmpty())
        throw ERUVeException(QStringLiteral("Saída %1 não encontrada.").arg(codVenda));
    c.Dest.CNPJCPF = talvex::text::onlyDigits(q.FieldByName(QStringLiteral("CPF_VENDA")).AsString());
    c.Dest.xNome = q.FieldByName(QStringLiteral("RAZAOSOC")).AsString().trimmed();
    c.Entrega.Clear();
    c.Total.DescAcrEntr.vDescSubtot = Currency(q.FieldByName(QStringLiteral("DESCVALOR")).AsFloat());
    c.InfAdic.infCpl = q.FieldByName(QStringLiteral("DADOSADIC")).AsString();

    abrirCFe(
        q,
        QStringLiteral(
            R"(select i."N_ITEM", i."CODPROD", i."DESC_ITEM", i."NCM_ITEM", i."NUMCFOP", i."SIT_TRIB", )"
            R"(i."UNIDADE", i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", COALESCE(i."V_ACRESCIMO", 0) as "ACRES", )"
            R"(i."COMPLEMENTO", COALESCE(p."MONOFASICO", false) as "MONOFASICO", p."CPRODANP" )"
            R"(from "ITEMVENDA" i left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
            R"(where i."CODVENDA" = :cod order by i."N_ITEM", i."ID_ITEMVENDA")"),
        cod);
    QList<ItemCFe> itens;
    // The items are copied out of the query first; the loop below then works from plain values,
    // and q is free for the payments.
    for (q.First(); !q.Eof(); q.Next()) {
        const auto t = [&](const char* campo) {
            return q.FieldByName(QString::fromLatin1(campo)).AsString();
        };
        ItemCFe i;
        i.CodProd = t("CODPROD");
        i.Descricao = t("DESC_ITEM").trimmed();
        i.NCM = t("NCM_ITEM").trimmed();
        i.CFOP = t("NUMCFOP").trimmed();
        i.SitTrib = t("SIT_TRIB").trimmed();
        i.Unidade = t("UNIDADE").trimmed();
        i.Qtde = t("ITEMVEN_QTDE");
        i.Preco = t("ITEMVEN_PRECO");
        i.Acrescimo = t("ACRES");
        i.Complemento = t("COMPLEMENTO");
        i.Monofasico = q.FieldByName(QStringLiteral("MONOFASICO")).AsBoolean();
        i.CodANP = t("CPRODANP").trimmed();
        itens << i;
    }

    TDBQuery ibpt(&m_conexao);
    Decimal nacional, estadual;
    QStringList fora;
    int n = 0;
    for (const ItemCFe& i : itens) {
        // Skipped before n is raised, so the numbers in the document stay consecutive: of three
        // items with the second incomplete, the others go out as 1 and 2.
        if (i.Incompleto()) {
            fora << i.Descricao;
            continue;
        }
        auto* d = c.Det.Add();
        d->nItem = ++n;
        talvex::sat::TProd& p = d->Prod;
        p.cProd = i.CodProd;
        p.xProd = i.Descricao;
        p.NCM = i.NCM;
        p.CFOP = i.CFOP;
        p.uCom = i.Unidade;
        p.qCom = Decimal::fromVariant(i.Qtde).toDouble();
        p.vUnCom = Decimal::fromVariant(i.Preco).toDouble();
        // Only a fuel sale (CFOP 5656) is fuel: its value is truncated and its unit price goes out with three
        // decimals; every other item is rounded, with the unit price's two. The writer sets the rule from
        // the flag.
        const bool combustivel = talvex::text::onlyDigits(i.CFOP) == QLatin1String("5656");
        p.EhCombustivel = combustivel;
        p.indRegra = combustivel ? TindRegra::irTruncamento : TindRegra::irArredondamento;
        // The ANP product code travels as a fiscal observation of the item and is added only for
        // fuel.
        if (combustivel) {
            auto* obs = p.obsFiscoDet.Add();
            obs->xCampoDet = QStringLiteral("Cod. Produto ANP");
            obs->xTextoDet = i.CodANP;
        }
        d->Imposto.ICMS.orig = TOrigemMercadoria::oeNacional;
        TCSOSNIcms csosn{};
        if (csosnDe(i.SitTrib, csosn))
            d->Imposto.ICMS.CSOSN = csosn;
        // Products marked MONOFASICO go out with CST 04 for PIS and COFINS, all others with 49. A
        // product missing from CADPROD reads as not marked, through the COALESCE in the query.
        d->Imposto.PIS.CST = i.Monofasico ? TCSTPis::pis04 : TCSTPis::pis49;
        d->Imposto.COFINS.CST = i.Monofasico ? TCSTCofins::cof04 : TCSTCofins::cof49;
        d->infAdProd = i.Complemento;

        // The estimate of the tax borne: the national and state rates of the NCM on the item total.
        abrirCFe(ibpt,
                 QStringLiteral(R"(select "ALIQ_NAC", "ALIQ_ESTADUAL" from "IBPTAX" where "CODIGO" = :ncm )"
                                R"(order by "VIGENCIA_FIM" desc nulls last limit 1)"),
                 {{QStringLiteral("ncm"), talvex::text::onlyDigits(i.NCM).toLongLong()}});
        // An NCM with no rate stays in the document; it only has no estimate and adds nothing to
        // the totals. This is why the block must remain the last step of the loop.
        if (ibpt.IsEmpty())
            continue;
        // Two units at 10.00 plus a surcharge of 1.00 make 21.00; with rates of 13.45 and 18 the
        // parts are 2.8245 and 3.78, and the item gets 6.6045 rounded.
        const Decimal total =
            Decimal::fromVariant(i.Qtde) * Decimal::fromVariant(i.Preco) + Decimal::fromVariant(i.Acrescimo);
        const Decimal nac = total *
                            Decimal::fromDouble(ibpt.FieldByName(QStringLiteral("ALIQ_NAC")).AsFloat()) /
                            Decimal(100);
        const Decimal est = total *
                            Decimal::fromDouble(ibpt.FieldByName(QStringLiteral("ALIQ_ESTADUAL")).AsFloat()) /
                            Decimal(100);
        d->Imposto.vItem12741 = (nac + est).arredondado();
        // The sums take the unrounded parts and are rounded once at the end, so the document total
        // can differ slightly from the sum of the item values.
        nacional = nacional + nac;
        estadual = estadual + est;
    }
    c.Total.vCFeLei12741 = (nacional + estadual).arredondado();

    abrirCFe(q,
             QStringLiteral(R"(select "VALOR", "TIPOPAGTO" from "VCTOVENDA" where "CODVENDA" = :cod )"
                            R"(order by "PARCELA", "ID_VCTOVENDA")"),
             cod);
    for (q.First(); !q.Eof(); q.Next()) {
        const Decimal valor = Decimal::fromVariant(q.FieldByName(QStringLiteral("VALOR")).Value());
        // Zero and negative instalments are not sent as payments.
        if (!valor.positivo())
            continue;
        auto* mp = c.Pagto.Add();
        mp->cMP = TCodigoMP(MeioPagamentoCFe(q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString()));
        mp->vMP = valor.toCurrency();
    }
    return fora;
}

void VendaCFe::Emitir(int codVenda) {
    // Any text returned by the validation stops the issue before the device or the sale is
    // touched.
    if (m_amb.Validar && !m_amb.Validar(codVenda).isEmpty())
        return;
    TRUVeSAT& sat = *m_amb.SAT;
    // The device object outlives this sale, so documents left by an earlier one are cleared before
    // anything can return early.
    sat.CFe().Clear();
    sat.CFeCanc().Clear();
    CFE_XML.clear();
    const CabecalhoCFe h = lerCabecalho(m_conexao, codVenda);
    // Statuses 100 and 101 mean that the sale already has an NFC-e, authorised or cancelled, and
    // it cannot have a CF-e as well.
    if (h.Status == 100 || h.Status == 101) {
        MessageDlg(QStringLiteral("Esta venda já tem NFC-e %1; não se emite CFe para ela.")
                       .arg(h.Status == 100 ? QStringLiteral("autorizada") : QStringLiteral("cancelada")),
                   mtWarning, {mbOK});
        return;
    }
    // Any other status, such as 0 or the code of a refused attempt, is free to be sent; from here
    // on, only reprints remain.
    if (h.Status != 6000 && h.Status != 7000) {
        emitirNovo(codVenda);
        return;
    }
    m_dataCFe = h.Data.isValid() ? h.Data.toString(QStringLiteral("yyyyMM")) : QString();
    sat.InicializaCFe();
    sat.CFe().IdentarXML =
        !m_amb.Ini || m_amb.Ini->ReadBool(QStringLiteral("SAT"), QStringLiteral("FormatarXML"), true);
    if (h.Status == 6000) {
        if (MessageDlg(QStringLiteral("CFe EMITIDO! Deseja REIMPRIMIR?"), mtConfirmation, {mbYes, mbNo}) !=
            mrYes)
            return;
        // The reprint reads the stored XML and does not rebuild it from the sale, whose rows may
        // have changed since the issue.
        if (!carregarCFe(h.Chave, false))
            return;
        CFE_XML = QString::fromUtf8(sat.CFe().GerarXML(false));
        imprimir(false);
        return;
    }
    if (MessageDlg(QStringLiteral("CFe CANCELADO! Deseja REIMPRIMIR CANCELAMENTO?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    // Both files are needed, and the second is not looked for when the first fails. CaminhoXML_CFE
    // ends up naming the sale's file, the last one loaded.
    if (!carregarCFe(h.ChaveCanc, true) || !carregarCFe(h.Chave, false))
        return;
    CFE_XML = QString::fromUtf8(sat.CFe().GerarXML(false));
    imprimir(true);
}

namespace {

// Starts the transaction of a send with the sale row locked; false (and the reason shown) when another
// workstation holds it or the sale already has its document.
bool travarVenda(TDBConnection& c, int codVenda, int esperaMs, int statusEsperado) {
    // The rollback below would throw away a pending edit of the sale, so the send is refused while
    // the connection may hold one.
    if (c.MayHaveWritten())
        throw ERUVeException(QStringLiteral("Salve ou cancele a edição da venda antes de enviar ao SAT."));
    // Ends the transaction left open by earlier reads, so that the lock and the writes share a new
    // one.
    c.Rollback();
    c.StartTransaction();
    QVariant status;
    try {
        // The last argument limits the timeout to this transaction. The row lock itself does not
        // wait, because of NOWAIT; the timeout covers the later updates and deletes.
        c.ExecSQLScalar(QStringLiteral("select set_config('lock_timeout', :espera, true)"),
                        {{QStringLiteral("espera"), QString::number(esperaMs)}});
        status = c.ExecSQLScalar(
            QStringLiteral(
                R"(select COALESCE("C_STAT_CFE", 0) from "VENDAS" where "CODVENDA" = :cod for update nowait)"),
            {{QStringLiteral("cod"), codVenda}});
    } catch (const EDatabaseError&) {
        // The error code is read before the rollback, which could replace it. Only a busy row
        // becomes a message; every other database error is passed on.
        const bool ocupada = c.LastErrorCode() == kLockNaoDisponivel;
        rollbackSilencioso(c);
        if (!ocupada)
            throw;
        MessageDlg(QStringLiteral("Esta venda está sendo enviada ao SAT em outra estação. Aguarde e consulte "
                                  "a venda novamente."),
                   mtWarning, {mbOK});
        return false;
    }
    const int atual = status.toInt();
    // For an issue (expected 0) only a status with a document refuses, so a sale rejected earlier
    // may be sent again. For a cancellation (expected 6000) the status must match exactly: finding
    // 7000 means that it was already cancelled.
    if (atual != statusEsperado && (statusEsperado != 0 || temDocumento(atual))) {
        rollbackSilencioso(c);
        MessageDlg(QStringLiteral("Outra estação já enviou esta venda ao SAT (situação %1). Consulte a venda "
                                  "novamente.")
                       .arg(atual),
                   mtWarning, {mbOK});
        return false;
    }
    // The transaction stays open with the row locked. The caller must end it with a commit or a
    // rollback on every path, or other workstations stay blocked.
    return true;
}

} // namespace

void VendaCFe::emitirNovo(int codVenda) {
    TRUVeSAT& sat = *m_amb.SAT;
    const QStringList fora = PreencherCFe(codVenda);
    // The questions come before the lock, so no other workstation waits on an unanswered dialog.
    // For the same reason, the failure paths below roll back before showing their message.
    if (!fora.isEmpty() &&
        MessageDlg(QStringLiteral("Estes itens não têm NCM, CFOP ou CSOSN e ficam fora do CFe, embora os "
                                  "pagamentos da venda os incluam:\r") +
                       fora.join(QLatin1Char('\r')) + QStringLiteral("\rEmitir o CFe sem eles?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (sat.CFe().Det.Count() == 0) {
        MessageDlg(QStringLiteral("Nenhum item desta venda pode ir ao CFe: cadastre NCM, CFOP e CSOSN dos "
                                  "itens."),
                   mtWarning, {mbOK});
        return;
    }
    CFE_XML = QString::fromUtf8(sat.CFe().GerarXML(true));
    if (!travarVenda(m_conexao, codVenda, EsperaBloqueioMs, 0))
        return;

    QString falhaArquivo;
    try {
        // Called with the sale row locked, so a second workstation is refused by travarVenda
        // instead of issuing another document for the same sale.
        sat.EnviarDadosVenda(CFE_XML);
    } catch (const ERUVeSATErroArquivo& e) {
        // The CF-e is authorised and in memory; only its file is missing.
        falhaArquivo = e.Message();
    } catch (const ERUVeException& e) {
        rollbackSilencioso(m_conexao);
        // The call can fail after the device has already answered 6000. Passing the exception on
        // would look like a plain failure and invite a second issue, so the session number is
        // shown instead.
        if (sat.Resposta().codigoDeRetorno == 6000) {
            MessageDlg(
                QStringLiteral("O SAT emitiu o CFe desta venda (sessão %1), mas a resposta não pôde ser "
                               "lida: %2\rNada foi gravado na venda. Não emita de novo: consulte a "
                               "sessão no SAT.")
                    .arg(sat.numeroSessao())
                    .arg(e.Message()),
                mtError, {mbOK});
            return;
        }
        throw;
    }
    const int codigo = sat.Resposta().codigoDeRetorno;
    // A refusal by the device arrives as a return code, not as an exception, and the sale keeps
    // the status it had.
    if (codigo != 6000) {
        rollbackSilencioso(m_conexao);
        MessageDlg(QStringLiteral("Emissão não realizado! ") + QString::number(codigo) +
                       QStringLiteral(" - ") + sat.Resposta().mensagemRetorno,
                   mtError, {mbOK});
        return;
    }

    const TCFe& c = sat.CFe();
    const int numero = c.ide.nCFe;
    const QString chave = c.infCFe.ID;
    // The sale and its instalments are written in one transaction, so the number never stands on
    // one without the other.
    try {
        m_conexao.ExecSQL(
            QStringLiteral(R"(update "VENDAS" set "N_CFE" = :n, "DATA_CFE" = :data, "C_STAT_CFE" = 6000, )"
                           R"("X_MOTIVO_CFE" = :motivo, "CHAVE_CFE" = :chave where "CODVENDA" = :cod)"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("data"), QDateTime(c.ide.dEmi(), c.ide.hEmi())},
             {QStringLiteral("motivo"), sat.Resposta().mensagemRetorno.left(255)},
             {QStringLiteral("chave"), chave},
             {QStringLiteral("cod"), codVenda}});
        // Only instalments with a null or blank NF receive the number; one already filled in is
        // kept.
        m_conexao.ExecSQL(
            QStringLiteral(R"(update "VCTOVENDA" set "NF" = :n where "CODVENDA" = :cod )"
                           R"(and COALESCE(trim("NF"), '') = '')"),
            {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("cod"), codVenda}});
        m_conexao.Commit();
    } catch (const ERUVeException& e) {
        // The database lost the record but the document exists, so the message carries the number
        // and key that have to be registered on the sale.
        rollbackSilencioso(m_conexao);
        MessageDlg(
            QStringLiteral("O CFe nº %1 foi emitido pelo SAT (chave %2), mas não foi gravado na venda: "
                           "%3\rNão emita de novo: registre este número e esta chave na venda.")
                .arg(numero)
                .arg(chave, e.Message()),
            mtError, {mbOK});
        return;
    }
    // Reported only after the commit: a missing file must not stop the issue from being recorded.
    if (!falhaArquivo.isEmpty())
        MessageDlg(
            QStringLiteral("O CFe nº %1 foi emitido e gravado na venda (chave %2), mas o arquivo XML não "
                           "foi salvo: %3\rA reimpressão pedirá o arquivo.")
                .arg(numero)
                .arg(chave, falhaArquivo),
            mtWarning, {mbOK});
    if (m_amb.ImprimirAoEmitir) {
        // A printer error is caught here because the sale is already recorded; if it escaped, the
        // caller would take the whole issue as failed.
        try {
            imprimir(false);
        } catch (const ERUVeException& e) {
            MessageDlg(QStringLiteral("O CFe nº %1 foi emitido e gravado; a impressão falhou: %2")
                           .arg(numero)
                           .arg(e.Message()),
                       mtError, {mbOK});
        }
    }
}

void VendaCFe::Cancelar(int codVenda) {
    TRUVeSAT& sat = *m_amb.SAT;
    const CabecalhoCFe h = lerCabecalho(m_conexao, codVenda);
    // Only an issued CF-e can be cancelled; for any other status the method ends without a
    // message.
    if (h.Status != 6000)
        return;
    if (MessageDlg(QStringLiteral("Confirmar CANCELAMENTO?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    sat.CFe().Clear();
    sat.CFeCanc().Clear();
    CFE_XML.clear();
    m_dataCFe = h.Data.isValid() ? h.Data.toString(QStringLiteral("yyyyMM")) : QString();
    // The cancellation is derived from the issued document, so without its file nothing is sent.
    if (!carregarCFe(h.Chave, false))
        return;
    sat.CFe2CFeCanc();
    // Names the document being cancelled. The key of the cancellation itself is a different one,
    // read from infCFe.ID after the device answers.
    const QString chCanc = sat.CFeCanc().infCFe.chCanc;
    CFE_XML = QString::fromUtf8(sat.CFeCanc().GerarXML(true));
    sat.CFeCanc().SetXMLString(CFE_XML.toUtf8());
    // The status is checked again under the lock, since another workstation may have cancelled the
    // sale while the confirmation was open.
    if (!travarVenda(m_conexao, codVenda, EsperaBloqueioMs, 6000))
        return;
    QString falhaArquivo;
    try {
        sat.CancelarUltimaVenda(chCanc, CFE_XML);
    } catch (const ERUVeSATErroArquivo& e) {
        // As in the issue, a failure to save the file does not undo what the device did, so the
        // flow goes on to record it.
        falhaArquivo = e.Message();
    } catch (const ERUVeException&) {
        rollbackSilencioso(m_conexao);
        throw;
    }
    const int codigo = sat.Resposta().codigoDeRetorno;
    // 7000 is the only answer taken as cancelled; with any other, the sale keeps its status and
    // its instalments.
    if (codigo != 7000) {
        rollbackSilencioso(m_conexao);
        MessageDlg(QStringLiteral("Cancelamento não realizado! ") + QString::number(codigo) +
                       QStringLiteral(" - ") + sat.Resposta().mensagemRetorno,
                   mtError, {mbOK});
        return;
    }
    const QString chaveCanc = sat.CFeCanc().infCFe.ID;
    // The new status, the reversal of the entries and the removal of the instalments stand or fall
    // together, so a cancelled sale is never left with half of its finances undone.
    try {
        m_conexao.ExecSQL(
            QStringLiteral(R"(update "VENDAS" set "C_STAT_CFE" = 7000, "X_MOTIVO_CFE" = :motivo, )"
                           R"("CHAVE_CFE_CAN" = :chave where "CODVENDA" = :cod)"),
            {{QStringLiteral("motivo"), QStringLiteral("Cancelado com sucesso + conteúdo notas")},
             {QStringLiteral("chave"), chaveCanc},
             {QStringLiteral("cod"), codVenda}});
        // The instalments go with their cash and bank entries; the stock stays as it is.
        talvex::finance::EstornarMovimentos(m_conexao, talvex::finance::TOrigemMovimento::omVenda, codVenda,
                                            0);
        m_conexao.ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "CODVENDA" = :cod)"),
                          {{QStringLiteral("cod"), codVenda}});
        m_conexao.Commit();
    } catch (const ERUVeException& e) {
        // Here the sale still reads 6000 although the device has cancelled it, hence the message
        // with the cancellation key and the steps left to the operator.
        rollbackSilencioso(m_conexao);
        MessageDlg(
            QStringLiteral("O SAT cancelou o CFe desta venda (cancelamento %1), mas o cancelamento não "
                           "foi gravado na venda: %2\rNão cancele de novo: registre a chave do "
                           "cancelamento e exclua as parcelas.")
                .arg(chaveCanc, e.Message()),
            mtError, {mbOK});
        return;
    }
    if (!falhaArquivo.isEmpty())
        MessageDlg(QStringLiteral("O cancelamento foi gravado na venda (chave %1), mas o arquivo XML não foi "
                                  "salvo: %2")
                       .arg(chaveCanc, falhaArquivo),
                   mtWarning, {mbOK});
}

} // namespace talvex::sales
