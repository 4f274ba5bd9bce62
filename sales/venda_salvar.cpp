/*
 * Saves the sale that VendaDados holds in edit. Salvar posts the pending item, lets conferir
 * refuse the save, runs gravar inside a savepoint and commits. conferir hands back the parsed list
 * of grouped sales, so gravar starts from numbers already checked, and gravar leaves the stock to
 * moverEstoque. All of them work on the same VendaDados: its header and item queries, its
 * connection, the items as they were loaded and the edit flags, which are dropped after the
 * commit. A commit without an answer is settled by looking the sale up on the server.
 */
#include "sales/venda_salvar.h"

#include "data/gravacao_incerta.h"
#include "data/tdm.h"
#include "platform/base/currency.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "sales/sales_exceptions.h"
#include "sales/venda_dados.h"
#include "sales/venda_numeros.h"

#include <QRegularExpression>
#include <QSet>
#include <map>

namespace talvex::sales {

namespace {
const QString kSemData = QStringLiteral("01/01/0001");

// Exact match after trimming: " Entrada " counts, "entrada" does not.
bool ehEntrada(const QString& entradaSaida) {
    return entradaSaida.trimmed() == QLatin1String("Entrada");
}
} // namespace

// Numbers keep the order of their first appearance and repeats are dropped: "12, 7,12" gives 12
// and 7. An empty part is an error as well, so "12," is refused.
QList<int> SaidasAgrupadas(const QString& lista) {
    const QString texto = lista.trimmed();
    QList<int> codigos;
    if (texto.isEmpty() || texto.startsWith(QLatin1String("OS")))
        return codigos;
    // Nine digits at most keep toInt inside a 32-bit int, so 999999999 is the largest number
    // taken. Zero passes the pattern and is refused by the value test.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    for (const QString& parte : texto.split(u',')) {
        const QString p = parte.trimmed();
        if (!numero.match(p).hasMatch() || p.toInt() <= 0)
            throw ESalvarVenda(QStringLiteral("Saídas agrupadas: \"%1\" não é um número de saída. Informe os "
                                              "números separados por vírgula.")
                                   .arg(p));
        if (!codigos.contains(p.toInt()))
            codigos.append(p.toInt());
    }
    return codigos;
}

// gravar announces each group of writes through this optional callback. The callback runs inside
// the savepoint, so an exception it throws undoes the save just as a failed write does.
void VendaSalvar::passo(const char* nome) {
    if (m_venda.OnPassoSalvar)
        m_venda.OnPassoSalvar(QString::fromLatin1(nome));
}

// The first refusal ends the checks, so their order decides which message the operator sees.
// Nothing is written here. agrupadas is filled by the last check, so it can be used only after a
// true result; database errors pass on to Salvar.
bool VendaSalvar::conferir(QList<int>& agrupadas) {
    TDBQuery& v = *m_venda.m_vendas;
    TDBConnection& c = *m_venda.m_conexao;
    const int codVenda = m_venda.CodVenda();
    // Returns false so that a check can end with "return recusar(...)". The message comes first
    // and the focus moves once the box is closed.
    const auto recusar = [&](const QString& texto, const char* caixa) {
        MessageDlg(texto, mtWarning, {mbOK}, 0);
        if (m_venda.OnFoco)
            m_venda.OnFoco(QString::fromLatin1(caixa));
        return false;
    };
    // A column name cannot be a bound parameter, so it goes into the SQL text; the callers pass
    // literals. A null flag reads as false.
    const auto flagEmpresa = [&](const char* coluna) {
        return c
            .ExecSQLScalar(QStringLiteral(R"(select "%1" from "CADEMP" where "CODEMP" = :e)")
                               .arg(QString::fromLatin1(coluna)),
                           {{QStringLiteral("e"), m_venda.Sessao().CodEmpresa}})
            .toBool();
    };
    const Currency total = v.FieldByName(QStringLiteral("TOTAL")).AsCurrency();
    const int parcelas =
        c.ExecSQLScalar(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = :c)"),
                        {{QStringLiteral("c"), codVenda}})
            .toInt();
    // The instalment sum is checked for the "user" group alone, in any letter case, and the
    // company flag is queried only for that group.
    const bool usuario =
        m_venda.Sessao().Grupo.trimmed().compare(QLatin1String("user"), Qt::CaseInsensitive) == 0;
    if (usuario && flagEmpresa("SAIDA_CONFERIR_PARCELAS")) {
        if (parcelas > 0) {
            // The instalments as this edit holds them, so its own uncommitted rows count.
            const Currency soma = Currency(
                c.ExecSQLScalar(QStringLiteral(R"(select coalesce(round(sum("VALOR")::numeric, 2), 0) from )"
                                               R"("VCTOVENDA" where "CODVENDA" = :c)"),
                                {{QStringLiteral("c"), codVenda}})
                    .toDouble());
            // The sum is rounded to two places in SQL, so floating-point noise does not count as a
            // difference, but a cent does: three instalments of 33.33 make 99.99 and are refused
            // against a TOTAL of 100.00.
            if (soma != total)
                return recusar(
                    QStringLiteral(
                        "Valor Total diverge da(s) parcela(s). Calcular Parcelas antes de Salvar!"),
                    "parcelas");
        } else {
            // Under this flag a sale without instalments is refused even when it has no payment
            // form; the later check needs a form to refuse.
            return recusar(QStringLiteral("Calcular Parcelas antes de Salvar!"), "parcelas");
        }
    }
    // A null customer becomes 0 and skips the credit check; the missing customer is refused
    // further down.
    const int codCli = v.FieldByName(QStringLiteral("CODCLI")).IsNull()
                           ? 0
                           : v.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    if (codCli != 0) {
        const Currency limite = Currency(
            c.ExecSQLScalar(QStringLiteral(R"(select coalesce("LIMITE_CREDITO", 0) from "CADCLI" where )"
                                           R"("CODCLI" = :c)"),
                            {{QStringLiteral("c"), codCli}})
                .toDouble());
        // What the customer still owes elsewhere; this sale's own instalments are its TOTAL already.
        const Currency aReceber = Currency(
            c.ExecSQLScalar(
                 QStringLiteral(R"(select coalesce(sum("VALOR"), 0) from "VCTOVENDA" where "CODCLI" = )"
                                R"(:c and "NP" = 0 and "CODVENDA" is distinct from :v)"),
                 {{QStringLiteral("c"), codCli}, {QStringLiteral("v"), codVenda}})
                .toDouble());
        // The sale counts in full on top of what is open elsewhere. With a limit of 1000, a TOTAL
        // of 300 and 750 open, the debt is 1050 and the operator is asked; a debt of exactly 1000
        // passes. A limit of 0 means that no limit is checked.
        const Currency devedor = total + aReceber;
        if (limite > Currency(0) && limite < devedor) {
            const auto moeda = [](Currency x) {
                return FormatCurr(QStringLiteral("\"R$ \"#,##0.00"), x, TFormatSettings::Brazil());
            };
            // This check can be overruled: Yes goes on to the remaining checks, and any other
            // answer refuses the save.
            if (MessageDlg(QStringLiteral(
                               "Cliente com limite de crédido excedido! Continuar?\rLimite de crédito: ") +
                               moeda(limite) + QStringLiteral("\r") + QStringLiteral("Saldo devedor: ") +
                               moeda(devedor),
                           mtConfirmation, mbYesNo, 0) != mrYes) {
                if (m_venda.OnFoco)
                    m_venda.OnFoco(QStringLiteral("cliente"));
                return false;
            }
        }
    }
    // A payment form needs instalments unless the company makes them optional. The flag is tested
    // last, so the server is asked only when the other conditions already hold.
    const TField& forma = v.FieldByName(QStringLiteral("CODFORMAPAGTO"));
    if (!forma.IsNull() && forma.AsInteger() > 0 && parcelas == 0 && !flagEmpresa("SAIDA_PARCELAS_OPCIONAIS"))
        return recusar(QStringLiteral("Calcular as Parcelas!"), "formaPagamento");
    // "0" counts as missing like a null or a blank, so a seller code of 0 is refused.
    const auto vazio = [&](const char* nome) {
        const TField& f = v.FieldByName(QString::fromLatin1(nome));
        return f.IsNull() || f.AsString().trimmed().isEmpty() || f.AsString().trimmed() == QLatin1String("0");
    };
    if (vazio("CODVEND"))
        return recusar(QStringLiteral("Informe o vendedor!"), "vendedor");
    if (vazio("NUMCFOP"))
        return recusar(QStringLiteral("Informe o CFOP!"), "cfop");
    if (v.FieldByName(QStringLiteral("CODCLI")).IsNull())
        return recusar(QStringLiteral("Informe o cliente!"), "cliente");
    // The grouped-sales list is read before anything is written, so a wrong one refuses the whole save.
    try {
        agrupadas = SaidasAgrupadas(v.FieldByName(QStringLiteral("COD_SAIDA_NF_GRUPO")).AsString());
    } catch (const ESalvarVenda& e) {
        // A bad list turns into an ordinary refusal here, with the parser's own text and the focus
        // on the list.
        return recusar(e.Message(), "agrupadas");
    }
    return true;
}

// Hands AtualizarEstoqueLote one net move per product and one history line per item. A positive
// move puts stock back, a negative one takes it out. When an edit changes an item from 5 units to
// 3, the original gives +5 and the current row -3: the net move is +2, while the history line
// speaks of the 3.
void VendaSalvar::moverEstoque() {
    VendaDados& d = m_venda;
    TDBQuery& v = *d.m_vendas;
    TDBQuery& itens = *d.m_itens;
    // One relative move per product: what "Alterar" gives back less what the sale takes now, applied in
    // product order so that two workstations saving at once never wait on each other in a circle.
    std::map<int, Decimal> liquido;
    // Which of the sale's products control their stock, read at once for the whole sale.
    QSet<int> produtos;
    // The loaded items go in beside the current ones, so a product removed during the edit is
    // still looked up and gets its stock back.
    for (const auto& i : d.m_originais)
        produtos.insert(i.codProd);
    for (int r = 0; r < itens.RecordCount(); ++r)
        produtos.insert(itens.ValueAt(r, QStringLiteral("CODPROD")).toInt());
    QStringList lista;
    for (int p : produtos)
        if (p > 0)
            lista << QString::number(p);
    QSet<int> controlados;
    if (!lista.isEmpty()) {
        TDBQuery& q = *d.m_consulta;
        // m_consulta belongs to VendaDados and is reused here, so it is closed before its SQL
        // changes and again after reading.
        q.Close();
        q.SQL.SetText(QStringLiteral(R"(select "CODPROD" from "CADPROD" where "CONTROLA_ESTOQUE" and )"
                                     R"("CODPROD" = any(CAST(:produtos AS integer[])))"));
        // The codes travel as one array literal such as {7,12}, which lets a single parameter
        // carry any number of products.
        q.ParamByName(QStringLiteral("produtos")).SetValue(QStringLiteral("{") + lista.join(u',') + u'}');
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            controlados.insert(q.Fields(0).AsInteger());
        q.Close();
    }
    const auto controlaEstoque = [&](int prod) { return controlados.contains(prod); };
    // A new sale has no earlier move to undo.
    if (!d.m_incluindo && !d.m_semEstoqueOriginal)
        for (const auto& i : d.m_originais) {
            if (i.codProd <= 0 || !controlaEstoque(i.codProd))
                continue;
            const Decimal q = Decimal::fromVariant(i.qtde);
            // The reversal follows the direction the sale had when loaded, not the header's
            // present one. Turning a sale of 4 units from outgoing to "Entrada" therefore gives +4
            // for the reversal and +4 for the new entry, 8 in all.
            const bool entrou = d.m_entradaOriginal || i.tipoVenda == QStringLiteral("DEVOLUÇÃO");
            liquido[i.codProd] = liquido[i.codProd] + (entrou ? -q : q);
        }
    const bool entrada = ehEntrada(v.FieldByName(QStringLiteral("ENTRADA_SAIDA")).AsString());
    // Either flag stops the current items from moving stock, but the give-back above has already
    // been counted: setting SOMENTE_NF on a stored sale of 4 units returns those 4.
    const bool semEstoque = v.FieldByName(QStringLiteral("ESTOQUE_NF_GRUPO")).AsBoolean() ||
                            v.FieldByName(QStringLiteral("SOMENTE_NF")).AsBoolean();
    QList<talvex::registers::HistoricoEstoque> historicos;
    if (!semEstoque)
        for (int r = 0; r < itens.RecordCount(); ++r) {
            const int prod = itens.ValueAt(r, QStringLiteral("CODPROD")).toInt();
            if (prod <= 0 || !controlaEstoque(prod))
                continue;
            const Decimal q = Decimal::fromVariant(itens.ValueAt(r, QStringLiteral("ITEMVEN_QTDE")));
            const QString tipo = itens.ValueAt(r, QStringLiteral("TIPO_VENDA")).toString().trimmed();
            // A "DEVOLUÇÃO" item brings goods in even on an outgoing sale, so one sale can hold
            // moves in both directions.
            const bool entra = entrada || tipo == QStringLiteral("DEVOLUÇÃO");
            liquido[prod] = liquido[prod] + (entra ? q : -q);
            historicos.append(
                {prod, d.historico(QStringLiteral("Atualização - Saída: "), ComCasas(q, 2), tipo)});
        }
    // All products in one statement: the net moves first, then each item's history line.
    QList<talvex::registers::MovimentoEstoque> movimentos;
    // Saving an item of 5 unchanged nets +5 - 5 = 0 and makes no move, though its history line is
    // still passed on.
    for (const auto& [prod, q] : liquido)
        if (!q.isZero())
            movimentos.append({prod, q.toString()});
    d.m_produto->AtualizarEstoqueLote(movimentos, historicos, d.m_estoqueLocalidade, d.m_idEstoqueLocalidade);
}

// Must run inside Salvar's savepoint with the header in edit: a throw at any step relies on that
// savepoint to undo the steps before it.
void VendaSalvar::gravar(const QList<int>& agrupadas) {
    VendaDados& d = m_venda;
    TDBQuery& v = *d.m_vendas;
    TDBConnection& c = *d.m_conexao;
    const auto campo = [&](const char* nome) -> TField& { return v.FieldByName(QString::fromLatin1(nome)); };
    const int codCli = campo("CODCLI").AsInteger();
    // Read once, so the customer's last purchase date and DATA_OPERADOR agree even when the save
    // crosses midnight.
    const QDateTime agora = QDateTime::currentDateTime();

    passo("cliente");
    // Saving a changed sale leaves the last purchase date and the quote alone; both belong to the
    // first save.
    if (d.m_incluindo) {
        c.ExecSQL(
            QStringLiteral(R"(update "CADCLI" set "DATA_ULTIMA_COMPRA" = :hoje where "CODCLI" = :c)"),
            {{QStringLiteral("hoje"), QDateTime(agora.date(), QTime(0, 0))}, {QStringLiteral("c"), codCli}});
        passo("proposta");
        const TField& orc = campo("CODORC");
        if (!orc.IsNull() && orc.AsInteger() > 0) {
            const QVariantMap p{{QStringLiteral("codVenda"), orc.AsInteger()}};
            // Only a quote not billed yet is billed; a quote another workstation billed meanwhile (its update
            // waits for that commit, then finds the quote billed) refuses this save.
            const int marcadas =
                c.ExecSQL(QStringLiteral(R"(update "ORC" set "FATURADO" = true where "CODVENDA" = :codVenda )"
                                         R"(and "FATURADO" is not true)"),
                          p);
            // No row marked has two causes: a quote that exists is already billed and refuses the
            // save, while a quote number without a row lets it go on.
            if (marcadas == 0 &&
                !c.ExecSQLScalar(QStringLiteral(R"(select 1 from "ORC" where "CODVENDA" = :codVenda)"), p)
                     .isNull())
                throw ESalvarVenda(QStringLiteral("Proposta já faturada!"));
        }
    }

    passo("estoque");
    moverEstoque();

    passo("cabecalho");
    d.AtualizaTotalizadores();
    const TField& forma = campo("CODFORMAPAGTO");
    const bool temParcelas =
        !c.ExecSQLScalar(QStringLiteral(R"(select 1 from "VCTOVENDA" where "CODVENDA" = :c limit 1)"),
                         {{QStringLiteral("c"), d.CodVenda()}})
             .isNull();
    // Both an instalment row and a payment form above zero are needed, so a sale saved with
    // optional instalments left out gets false.
    campo("FINANCEIRO_EFETIVADO").SetAsBoolean(temParcelas && !forma.IsNull() && forma.AsInteger() > 0);
    campo("OPERADOR").SetAsString(d.m_sessao.Usuario.left(40));
    campo("DATA_OPERADOR").SetAsDateTime(agora);
    // When several rows share the number, the lowest CODCFOP is taken, so the choice is the same
    // at each save. Without a match the header keeps its CODCFOP.
    const QVariant codCfop = c.ExecSQLScalar(
        QStringLiteral(R"(select "CODCFOP" from "CADCFOP" where "NUMCFOP" = :n order by "CODCFOP" limit 1)"),
        {{QStringLiteral("n"), campo("NUMCFOP").AsString()}});
    if (!codCfop.isNull())
        campo("CODCFOP").SetValue(codCfop);
    const QVariant cidade =
        c.ExecSQLScalar(QStringLiteral(R"(select "CODCIDADE" from "CADCLI" where "CODCLI" = :c)"),
                        {{QStringLiteral("c"), codCli}});
    if (!cidade.isNull())
        campo("CODCIDADE").SetValue(cidade);
    if (campo("NOME_EMPRESA").AsString().trimmed().isEmpty())
        campo("NOME_EMPRESA").SetAsString(d.Config.CNPJ);
    // In SQL a null operand makes a whole sum null, so empty amounts are stored as 0. Amounts
    // already filled stay.
    for (const char* nome :
         {"BASEICMS", "VALORICMS", "BASEICMS_SUBST", "VALORICMS_SUBST", "BASEISS", "VALORISS", "TOTALISS",
          "SUBTOTAL", "VALORFRETE", "VALORSEGURO", "DESCVALOR", "IPI", "DESPESASACES"})
        if (campo(nome).IsNull())
            campo(nome).SetAsFloat(0);
    // Paid 100.00 for a TOTAL of 87.50 stores 12.50; a payment that does not exceed the total
    // stores 0.
    const std::optional<Currency> troco =
        ValorTrocoCalc(campo("VALOR_PAGO").AsCurrency(), campo("TOTAL").AsCurrency());
    campo("VALOR_TROCO").SetAsCurrency(troco ? *troco : Currency());
    // Post takes the header out of edit, so the field changes must come before it. A failure after
    // this point is why Salvar may have to call Edit again.
    v.Post();

    passo("agrupadas");
    if (!agrupadas.isEmpty()) {
        QStringList textos;
        for (int cod : agrupadas)
            textos << QString::number(cod);
        c.ExecSQL(
            QStringLiteral(R"(update "VENDAS" set "SAIDA_GRUPO" = true where "CODVENDA" = )"
                           R"(any(CAST(:codigos AS integer[])))"),
            {{QStringLiteral("codigos"), QStringLiteral("{") + textos.join(u',') + QStringLiteral("}")}});
    }
}

// True means the sale is stored, false that no edit was open or a check refused; failures are
// thrown.
bool VendaSalvar::Salvar() {
    VendaDados& d = m_venda;
    if (!d.m_editando)
        return false;
    QList<int> agrupadas;
    try {
        // The item still being typed is posted first, so the checks and the stock moves see it.
        d.PostarItem();
        d.m_vendas->UpdateRecord();
        if (!conferir(agrupadas))
            return false;
    } catch (const EDatabaseError&) {
        // The checks read the server: a session lost during the edit is reported as such.
        if (d.DescartarEdicaoPerdida())
            throw EDatabaseError(VendaDados::MensagemConexaoPerdida(), QStringLiteral("08006"));
        throw;
    }
    bool semResposta = false;
    try {
        // Everything of the save in one savepoint: a failure undoes all of it and the edit goes on whole.
        d.m_conexao->RunInSavepoint([&] { gravar(agrupadas); });
        // The commit stays in the same try as the writes, so its failure reaches the handlers
        // below. ECommitUnknown is caught ahead of the general handler, which would otherwise
        // treat an unanswered commit as a plain failure.
        d.m_conexao->Commit();
    } catch (const ECommitUnknown& e) {
        // The COMMIT got no answer: the server tells on the next session whether the sale is stored. Stored,
        // it ends as a save (the stored rows read back are the sale now); else nothing of it counts.
        const QString documento = QStringLiteral("A venda nº %1").arg(d.CodVenda());
        // Finding the row shows that a new sale was stored, but a changed sale had its row before,
        // so m_incluindo goes along with the query.
        const talvex::data::TGravacao g = talvex::data::DesfechoDaGravacao(
            *d.m_conexao, e, d.m_incluindo, QStringLiteral(R"(select 1 from "VENDAS" where "CODVENDA" = :c)"),
            {{QStringLiteral("c"), d.CodVenda()}});
        d.m_travada = 0; // the server dropped the lock with the session
        if (g != talvex::data::TGravacao::Gravada) {
            if (!d.DescartarEdicaoPerdida())
                d.encerrarEdicao();
            throw EDatabaseError(g == talvex::data::TGravacao::NaoGravada
                                     ? VendaDados::MensagemConexaoPerdida()
                                     : talvex::data::MensagemIncerta(documento),
                                 e.SqlState());
        }
        semResposta = true;
    } catch (...) {
        // A lost session replaces the original error, since the edit cannot go on without it;
        // 08006 is the SQLSTATE of a connection failure.
        if (d.DescartarEdicaoPerdida())
            throw EDatabaseError(VendaDados::MensagemConexaoPerdida(), QStringLiteral("08006"));
        // The header stays in edit for another try.
        if (d.m_vendas->State() == TDataSetState::dsBrowse)
            d.m_vendas->Edit();
        throw;
    }
    const int cod = d.CodVenda();
    // From here a second Salvar returns false at its first test until a new edit begins.
    d.m_editando = false;
    d.m_incluindo = false;
    d.m_originais.clear();
    d.liberarEdicao();
    // The sale is committed by now, so this rollback cannot take it back; it ends whatever was
    // opened after the commit.
    d.m_conexao->Rollback();
    d.VendedorAtivo();
    d.VinculaCodVenda(cod, false, kSemData);
    if (semResposta)
        MessageDlg(talvex::data::MensagemGravada(QStringLiteral("A venda nº %1").arg(cod)), mtWarning, {mbOK},
                   0);
    return true;
}

} // namespace talvex::sales
