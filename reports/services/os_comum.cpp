/*
 * Holds the queries, field readers and band builders the service-order printouts share.
 * ListaDeOrdens opens the master list of orders; the Consulta functions only prepare a statement
 * with a :codserv marker, and AbrirNaOrdem binds and opens such queries for one order at a time.
 * The band builders place labels whose texts are functions over those queries, so the queries have
 * to live as long as the report and stand on the right row when a band prints.
 */
#include "reports/services/os_comum.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/untrelserv2.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace talvex::reports {

using namespace talvex::report;

namespace {
QString textoSemOrdem(int codServ) {
    return QStringLiteral("A ordem de serviço %1 não foi encontrada; pesquise novamente!").arg(codServ);
}
} // namespace

// The orders to print, in the order given, as the master list of the report.
TDBQuery& ListaDeOrdens(Impresso& impresso, const QList<int>& ordens) {
    // array_position sorts the rows by their place in the given list: for 7, 3 the order 7 comes
    // first, though 3 is the smaller code. Codes without an order simply drop out.
    TDBQuery& q = impresso.NovaConsulta(QStringLiteral(
        R"(select s."CODSERV" from "SERVICOS" s where s."CODSERV" = any(cast(:ordens as integer[])) )"
        R"(order by array_position(cast(:ordens as integer[]), s."CODSERV"))"));
    q.ParamByName(QStringLiteral("ordens")).SetAsString(ListaCodigos(SemRepetir(ordens)));
    q.Open();
    // An error arises only when no order at all was found; with a single one asked for, the
    // message names it.
    if (q.IsEmpty())
        throw ERelatorio(ordens.size() == 1 ? textoSemOrdem(ordens.first())
                                            : QStringLiteral("Nenhuma das ordens de serviço escolhidas foi "
                                                             "encontrada; pesquise novamente!"));
    return q;
}

void ExigirOrdem(const TDBQuery& os, int codServ) {
    if (os.IsEmpty())
        throw ERelatorio(textoSemOrdem(codServ));
}

// Left joins keep the order's row when it has no client, seller or vehicle, and a vehicle shows
// only if it belongs to the order's client. The client's address carries the suffix _1 beside the
// order's own address, while NOME_1 is the seller. Two totals differ only in letter case: with
// TOTALSERV 100, TOTALVENDA 50, DESCVALOR 10 and ACRESCIMO 5, SubTotal is 150, totalgeral 145 and
// TotalGeral, which leaves out ACRESCIMO, 140.
TDBQuery& ConsultaOrdem(Impresso& impresso) {
    return impresso.NovaConsulta(QStringLiteral(
        R"(select s."CODSERV", s."CODCLI", s."CODVEND", s."CODMECAN", s."CODVEICULO", s."STATUS", s."TIPO_OS", )"
        R"(s."DATAEMISSAO", s."DATAPREVENTREGA", s."DATAFECHA", s."DATA_SOLICITACAO", s."SOLICITANTE", )"
        R"(s."CHECKLIST", s."DESC_SERV", s."OBS_OS", s."QTDEKM", s."VCTO_DUPLICATA", )"
        R"(coalesce(s."TOTALSERV", 0) as "TOTALSERV", coalesce(s."TOTALVENDA", 0) as "TOTALVENDA", )"
        R"(coalesce(s."DESCVALOR", 0) as "DESCVALOR", coalesce(s."ACRESCIMO", 0) as "ACRESCIMO", )"
        R"(s."RUA", s."NUMERO", s."BAIRRO", s."CEP", s."COMPLEMENTO", s."CODCIDADE", )"
        R"(c."NOME", c."RAZAOSOC", c."CPF", c."RG", c."TEL", c."TEL2", c."TEL3", c."UF", c."RUA" as "RUA_1", )"
        R"(c."NUMERO" as "NUMERO_1", c."BAIRRO" as "BAIRRO_1", c."CEP" as "CEP_1", )"
        R"(c."COMPLEMENTO" as "COMPLEMENTO_1", c."CODCIDADE" as "CODCIDADE_1", )"
        R"(cc."DESCRICAO" as "CIDADE_CLI", cc."UF" as "UF_CLI", co."DESCRICAO" as "CidadeOS", co."UF" as "UF_OS", )"
        R"(v."NOME" as "NOME_1", m."NOME" as "Mecanico", )"
        R"(ve."MODELO", ve."COR", ve."NMOTOR", ve."PLACA", ve."ANOMODELO", ve."NCHASSI", )"
        R"(coalesce(s."TOTALSERV", 0) + coalesce(s."TOTALVENDA", 0) as "SubTotal", )"
        R"(coalesce(s."TOTALSERV", 0) + coalesce(s."TOTALVENDA", 0) - coalesce(s."DESCVALOR", 0) )"
        R"(+ coalesce(s."ACRESCIMO", 0) as "totalgeral", )"
        R"(coalesce(s."TOTALSERV", 0) + coalesce(s."TOTALVENDA", 0) - coalesce(s."DESCVALOR", 0) as "TotalGeral" )"
        R"(from "SERVICOS" s left join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
        R"(left join "CADCIDADE" cc on cc."CODCIDADE" = c."CODCIDADE" )"
        R"(left join "CADCIDADE" co on co."CODCIDADE" = s."CODCIDADE" )"
        R"(left join "CADVEND" v on v."CODVEND" = s."CODVEND" left join "CADVEND" m on m."CODVEND" = s."CODMECAN" )"
        R"(left join "CADVEICULO" ve on ve."CODVEICULO" = s."CODVEICULO" and ve."CODCLI" = s."CODCLI" )"
        R"(where s."CODSERV" = :codserv)"));
}

// somaLocacao is quantity times rent times days. For 3 items at 10,00 and 2.7 days, layout 2 gives
// 2 * 3 * 10 = 60,00 and layout 4 gives 81,00; at 0.5 days they give 30,00 and 15,00. Zero days
// cost one day's rent in both. Any layout other than 4 is treated as 2.
TDBQuery& ConsultaProdutos(Impresso& impresso, int layout, bool soDevolvidos) {
    // Layout 2 counts whole days (less than one: a single day's rent); layout 4 counts days with decimals.
    const char* dias =
        layout == 4 ? R"(round(coalesce(i."QTDE_DIA", 0), 2))" : R"(trunc(coalesce(i."QTDE_DIA", 0)))";
    const QString d = QString::fromLatin1(dias);
    // %1 is the day expression, %2 the test for when it multiplies and %3 the filter. With
    // soDevolvidos, an order of type LOCAÇÃO lists only items with a returned quantity, while an
    // order of another type, or of none, still lists every item.
    return impresso.NovaConsulta(
        QStringLiteral(
            R"(select i."CODPROD", coalesce(p."DESCRICAO", '') as "DESCRICAO", p."UNIDADE", )"
            R"(coalesce(i."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", )"
            R"(%1 as "QTDE_DIA", coalesce(i."VLR_LOCACAO", 0) as "VLR_LOCACAO", )"
            R"(coalesce(i."QTDE_DEVOLVIDA", 0) as "QTDE_DEVOLVIDA", )"
            R"(coalesce(i."ITEMVEN_QTDE", 0) - coalesce(i."QTDE_DEVOLVIDA", 0) as "qtdeRestante", )"
            R"(round(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0), 4) as "total", )"
            R"(round(case when %1 %2 then %1 * coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."VLR_LOCACAO", 0) )"
            R"(else coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."VLR_LOCACAO", 0) end, 4) as "somaLocacao" )"
            R"(from "SERVITEMVENDA" i left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
            R"(where i."CODSERV" = :codserv %3 order by i."ID_SERVITEMVENDA")")
            .arg(d, layout == 4 ? QStringLiteral("> 0") : QStringLiteral(">= 1"),
                 soDevolvidos
                     ? QStringLiteral(
                           R"(and (coalesce(i."QTDE_DEVOLVIDA", 0) > 0 or coalesce((select o."TIPO_OS" )"
                           R"(from "SERVICOS" o where o."CODSERV" = i."CODSERV"), '') <> 'LOCAÇÃO'))")
                     : QString()));
}

TDBQuery& ConsultaServicos(Impresso& impresso, int layout) {
    // The days as the layout counts them: whole in layout 2, with two decimals in layout 4; layouts 1 and 3
    // bill no days.
    const QString dias = layout == 4   ? QStringLiteral(R"(round(coalesce(i."QTDE_DIA", 0), 2))")
                         : layout == 2 ? QStringLiteral(R"(trunc(coalesce(i."QTDE_DIA", 0)))")
                                       : QStringLiteral(R"(coalesce(i."QTDE_DIA", 0))");
    const QString item = QStringLiteral(R"(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0))");
    // A quantity of 1 at 100,00 over 2.7 days totals 200,00 in layout 2, 270,00 in layout 4 and
    // 100,00 in layouts 1 and 3. When the counted days are 0, as 0.5 is in layout 2, the item is
    // charged once instead of nothing.
    const QString total = layout == 2 || layout == 4
                              ? QStringLiteral("case when %1 > 0 then %1 * %2 else %2 end").arg(dias, item)
                              : item;
    return impresso.NovaConsulta(
        QStringLiteral(
            R"(select i."CODITEM" as "CODPROD", coalesce(p."DESCRICAO", '') as "DESCRICAO", p."UNIDADE", )"
            R"(coalesce(i."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", )"
            R"(%1 as "QTDE_DIA", round(%2, 4) as "total" )"
            R"(from "SERVITEM" i left join "CADPROD" p on p."CODPROD" = i."CODITEM" )"
            R"(where i."CODSERV" = :codserv order by i."ID_SERVITEM")")
            .arg(dias, total));
}

// An empty :parcelas array lets every instalment of the order through; otherwise only the listed
// numbers pass. The payment form is left-joined, so an instalment without one still prints.
TDBQuery& ConsultaParcelas(Impresso& impresso) {
    return impresso.NovaConsulta(QStringLiteral(
        R"(select v."PARCELA", v."VCTO", coalesce(v."VALOR", 0) as "VALOR", v."TIPOPAGTO", v."N_RENOVACAO_VCTO", )"
        R"(v."N_FATURA", v."DATA_FATURA", f."DESCFORMAPAGTO" as "DescFormaPagto" )"
        R"(from "VCTOVENDA" v left join "CADFORMAPAGTO" f on f."CODFORMAPAGTO" = v."CODFORMAPAGTO" )"
        R"(where v."CODSERV" = :codserv and (cardinality(cast(:parcelas as integer[])) = 0 or )"
        R"(v."PARCELA" = any(cast(:parcelas as integer[]))) order by v."PARCELA")"));
}

// Can be called again for the next order, since each query is closed before its values change.
// Every query passed must hold a :codserv marker.
void AbrirNaOrdem(std::initializer_list<TDBQuery*> consultas, int codServ, const QList<int>& parcelas) {
    for (TDBQuery* q : consultas) {
        q->Close();
        q->ParamByName(QStringLiteral("codserv")).SetAsInteger(codServ);
        // Of the queries prepared above only the instalments have this marker, so it is bound just
        // where the statement holds it.
        if (q->Params().FindParam(QStringLiteral("parcelas")))
            q->ParamByName(QStringLiteral("parcelas")).SetAsString(ListaCodigos(parcelas));
        q->Open();
    }
}

// The first occurrence keeps its place: 7, 3, 7 becomes 7, 3. The set only tells whether a code
// was seen, because a QSet has no order; the list keeps it.
QList<int> SemRepetir(const QList<int>& ordens) {
    QList<int> r;
    QSet<int> vistos;
    for (int o : ordens)
        if (!vistos.contains(o)) {
            vistos.insert(o);
            r << o;
        }
    return r;
}

// A column the query lacks, or a query without rows, reads as an empty text instead of raising an
// error, so a label can be built over a query that does not supply its column.
QString Txt(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !q.IsEmpty() ? f->AsString() : QString();
}

Currency Val(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    return f && !q.IsEmpty() ? f->AsCurrency() : Currency();
}

QString Dia(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    // NULL is tested apart, so an unset date prints as a blank and not as a converted value.
    if (!f || q.IsEmpty() || f->IsNull())
        return QString();
    return f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString Hora(const TDataSet& q, const char* campo) {
    const TField* f = q.FindField(QString::fromLatin1(campo));
    if (!f || q.IsEmpty() || f->IsNull())
        return QString();
    return f->AsDateTime().time().toString(QStringLiteral("HH:mm:ss"));
}

QString Qtde(const TDataSet& q, const char* campo) {
    return ReportFormat::FormatFloat(QStringLiteral("0.00"), Val(q, campo).toDouble());
}

ReportLabel* Calc(ReportBand* banda, double esquerda, double topo, double largura,
                  std::function<QString()> texto, bool negrito, Qt::Alignment alinhamento) {
    // The order's columns stand side by side: a long name or address ends within its own.
    ReportLabel* l = TextoCalculado(banda, esquerda, topo, largura, std::move(texto), alinhamento, negrito);
    l->Elide = true;
    return l;
}

ReportLabel* MemoCalc(ReportBand* banda, double esquerda, double topo, double largura,
                      std::function<QString()> texto) {
    return MemoCalculado(banda, esquerda, topo, largura, std::move(texto));
}

// The header carries the captions twice, once for each half of the page, while the detail band
// itself runs over two columns and so gets its labels only once. At a width of 200 a caption at x
// 10 stands at 10 and 110; the columns given must therefore fit into half the width.
ReportSubDetail* ParcelasEmDuasColunas(Impresso& impresso, ReportSection& dono, TDBQuery& parcelas,
                                       const std::vector<ColunaParcela>& colunas) {
    const Report* r = dono.Owner();
    const double largura = r ? r->Page.PrintableWidth() : 200;
    ReportSubDetail* sub = dono.AddSubDetail();
    sub->DataSource = &impresso.NovaFonte(parcelas);
    ReportBand* cab = sub->AddBand(BandType::btHeader, 10);
    cab->Borders.Top = true;
    Calc(
        cab, 0, 0.5, largura,
        [&parcelas] { return QStringLiteral("Forma Pagto: ") + Txt(parcelas, "DescFormaPagto"); }, true);
    ReportBand* linha = sub->AddBand(BandType::btDetail, 4.5);
    linha->Columns = 2;
    for (const ColunaParcela& c : colunas) {
        for (int k = 0; k < 2; ++k)
            Rotulo(cab, k * largura / 2 + c.x, 5, c.w, QString::fromUtf8(c.titulo), true, c.alinhamento);
        Calc(linha, c.x, 0, c.w, c.valor, false, c.alinhamento);
    }
    return sub;
}

// Prints a line for each entry of a list of renewals, using a single detail band that reprints
// itself. OnBeforePrint builds the list and moves renovacoes to the entry due; OnAfterPrint steps
// through the rest. With instalments 2 and 3 selected, belonging to renewals 1 and 2, the list is
// 1, 2 and the band prints twice.
ReportBand* BandaRenovacao(ReportSection& dono, TDBQuery& renovacoes, TDBQuery& parcelas,
                           const QList<int>& selecao) {
    struct Estado {
        QList<int> renovacoes; // in print order (N_RENOVACAO)
        int atual = 0;
        bool repetindo = false;
    };
    // Both events outlive this function and work on one state, hence the shared pointer each of
    // them holds.
    auto st = std::make_shared<Estado>();
    ReportBand* b = dono.AddBand(BandType::btDetail, 5.5);
    b->Name = QStringLiteral("Renovacao");
    b->Borders.Top = true;
    TDBQuery* rn = &renovacoes;
    TDBQuery* pc = &parcelas;
    b->OnBeforePrint = [st, rn, pc, selecao](ReportBand&, bool& imprime) {
        // The list is rebuilt only on the band's own turn; during a reprint atual already points
        // at the next entry and must not be reset.
        if (!st->repetindo) {
            st->atual = 0;
            st->renovacoes.clear();
            int ultima = 0;
            for (rn->First(); !rn->Eof(); rn->Next())
                ultima = rn->FieldByName(QStringLiteral("N_RENOVACAO")).AsInteger();
            if (!rn->IsEmpty()) {
                QHash<int, int> daParcela;
                for (pc->First(); !pc->Eof(); pc->Next())
                    daParcela.insert(pc->FieldByName(QStringLiteral("PARCELA")).AsInteger(),
                                     pc->FieldByName(QStringLiteral("N_RENOVACAO_VCTO")).AsInteger());
                // The loop left the instalments at their end, and the labels that read them need a
                // current row.
                pc->First();
                // The first entry is the renewal of the first selected instalment, or the last
                // renewal when nothing is selected or that instalment has none. Later instalments
                // add an entry only when their number is above 0: numbers 0 and 1 with a last
                // renewal of 2 give the list 2, 1.
                const int primeira = selecao.isEmpty() ? 0 : daParcela.value(selecao.first());
                st->renovacoes << (primeira > 0 ? primeira : ultima);
                for (int i = 1; i < selecao.size(); ++i)
                    if (const int n = daParcela.value(selecao[i]); n > 0)
                        st->renovacoes << n;
            }
        }
        imprime = !st->renovacoes.isEmpty();
        // The labels below read renovacoes at its current row, so the cursor has to stand on the
        // entry being printed.
        if (imprime)
            for (rn->First(); !rn->Eof(); rn->Next())
                if (rn->FieldByName(QStringLiteral("N_RENOVACAO")).AsInteger() ==
                    st->renovacoes.value(st->atual))
                    break;
    };
    // Printed again from its own after-print event for each later renewal.
    b->OnAfterPrint = [st](ReportBand& banda) {
        // The flag ends the event at once when it comes from a reprint started below, so the
        // reprints do not start a loop of their own.
        if (st->repetindo)
            return;
        Report* r = banda.Section() ? banda.Section()->Owner() : nullptr;
        if (!r)
            return;
        st->repetindo = true;
        // Starts at 1 because entry 0 is the line that has just been printed.
        for (int i = 1; i < st->renovacoes.size(); ++i) {
            st->atual = i;
            r->PrintBand(&banda);
        }
        st->repetindo = false;
    };
    Calc(
        b, 0, 0.8, 50, [rn] { return QStringLiteral("Renovação Nº: ") + Txt(*rn, "N_RENOVACAO"); }, true);
    Calc(b, 52, 0.8, 50, [rn] { return QStringLiteral("Data Início: ") + Dia(*rn, "DATA_INICIO"); });
    Calc(b, 104, 0.8, 50, [rn] { return QStringLiteral("Data Fim: ") + Dia(*rn, "DATA_FIM"); });
    return b;
}

// Same two-column form as ParcelasEmDuasColunas: captions for both halves, row labels for one. The
// query has to supply CODSERV_VINCULADO, DATAEMISSAO_VINCULADO and TIPO_VINCULO; a missing one
// prints blank.
ReportSubDetail* OrdensVinculadas(Impresso& impresso, ReportSection& dono, TDBQuery& vinculadas) {
    const Report* r = dono.Owner();
    const double largura = r ? r->Page.PrintableWidth() : 200;
    ReportSubDetail* vinc = dono.AddSubDetail();
    vinc->DataSource = &impresso.NovaFonte(vinculadas);
    ReportBand* cabVinc = vinc->AddBand(BandType::btHeader, 10);
    cabVinc->Borders.Top = true;
    Rotulo(cabVinc, 0, 0.5, 40, QStringLiteral("OS Vinculada"), true);
    for (int c = 0; c < 2; ++c) {
        Rotulo(cabVinc, c * largura / 2, 5, 20, QStringLiteral("Nº OS"), true);
        Rotulo(cabVinc, c * largura / 2 + 22, 5, 30, QStringLiteral("Data de Emissão"), true);
        Rotulo(cabVinc, c * largura / 2 + 54, 5, 40, QStringLiteral("Tipo de Vínculo"), true);
    }
    ReportBand* linhaVinc = vinc->AddBand(BandType::btDetail, 4.5);
    linhaVinc->Columns = 2;
    TDBQuery* v = &vinculadas;
    Calc(linhaVinc, 0, 0, 20, [v] { return Txt(*v, "CODSERV_VINCULADO"); });
    Calc(linhaVinc, 22, 0, 30, [v] { return Dia(*v, "DATAEMISSAO_VINCULADO"); });
    Calc(linhaVinc, 54, 0, 40, [v] { return Txt(*v, "TIPO_VINCULO"); });
    return vinc;
}

// Fills only what the order itself supplies, as functions that read os when they are called, so
// the note follows the current order and os must outlive it. Valor, LocalEmissao, Endereco and
// CepCidade, which AdicionarNotaPromissoria also calls, are not set here.
NotaPromissoria NotaDaOrdem(const TDBQuery& os) {
    const TDBQuery* o = &os;
    NotaPromissoria nota;
    nota.Numero = [o] { return o->FieldByName(QStringLiteral("CODSERV")).AsInteger(); };
    nota.Vencimento = [o] {
        const TField& f = o->FieldByName(QStringLiteral("VCTO_DUPLICATA"));
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    nota.Emitente = [o] { return Txt(*o, "RAZAOSOC"); };
    nota.Documento = [o] { return Txt(*o, "CPF"); };
    return nota;
}

// Reworks a letterhead band already built: its text labels are hidden, the logo stays, and the
// title and centred lines go into the room to the right of it.
void CabecalhoLocadora(ReportBand* banda, const BandaTimbre& timbre, const QString& titulo,
                       const QString& linhas) {
    for (ReportLabel* l : {timbre.Nome, timbre.Registro, timbre.Endereco, timbre.Contato})
        if (l)
            l->Visible = false;
    const Report* r = banda->Section() ? banda->Section()->Owner() : nullptr;
    const double largura = r ? r->Page.PrintableWidth() : 200;
    // A logo at 0 and 30 wide moves the text to x 32 and leaves 168 of a width of 200; without a
    // logo the text takes the full width.
    const double x = timbre.Logo ? timbre.Logo->Left + timbre.Logo->Width + 2 : 0;
    Rotulo(banda, x, 0.5, largura - x, titulo, true, Qt::AlignHCenter)->Font.setPointSizeF(11);
    auto* memo = banda->Add<ReportMemo>(x, 6, largura - x, 4);
    memo->Lines = linhas.split(u'\n');
    memo->Alignment = Qt::AlignHCenter;
}

// Assigns OnBeforePrint, so it replaces a handler the band already has, such as the one
// BandaRenovacao sets.
void SoComTexto(ReportBand* banda, std::function<QString()> texto) {
    banda->OnBeforePrint = [texto = std::move(texto)](ReportBand&, bool& imprime) {
        // A band already refused stays refused, and its text is then not even evaluated.
        imprime = imprime && !texto().trimmed().isEmpty();
    };
}

// Takes three lines, 4.5 apart, from topo down, so the band needs the height for them. The address
// uses the _1 columns of ConsultaOrdem because the plain names are the order's own address.
// largura must be more than 154, where the last column starts.
void LinhasDoCliente(ReportBand* banda, const TDBQuery& os, const QString& rotulo, double topo,
                     double largura) {
    const auto s = [&os](const char* campo) { return Txt(os, campo); };
    // The functions keep these pointers, not copies of the text, so both arguments should be
    // string literals.
    const auto t = [s](const char* legenda, const char* campo) {
        return [s, legenda, campo] { return QString::fromUtf8(legenda) + s(campo); };
    };
    Calc(banda, 0, topo, 120, [s, rotulo] { return rotulo + s("RAZAOSOC"); });
    Calc(banda, 122, topo, largura - 122, t("CPF/CNPJ: ", "CPF"));
    Calc(banda, 0, topo + 4.5, 100,
         [s] { return QStringLiteral("Logradouro: ") + s("RUA_1") + QStringLiteral(", ") + s("NUMERO_1"); });
    Calc(banda, 102, topo + 4.5, 50, t("Bairro: ", "BAIRRO_1"));
    Calc(banda, 154, topo + 4.5, largura - 154, t("Cidade: ", "CIDADE_CLI"));
    Calc(banda, 0, topo + 9, 20, t("UF: ", "UF_CLI"));
    Calc(banda, 22, topo + 9, 34, t("CEP: ", "CEP_1"));
    Calc(banda, 58, topo + 9, 46, t("Fone 1: ", "TEL"));
    Calc(banda, 106, topo + 9, 46, t("Fone 2: ", "TEL2"));
    Calc(banda, 154, topo + 9, largura - 154, t("Fone 3: ", "TEL3"));
}

// Adds the note as two footer bands, which are there but hidden when visivel is false. The lambdas
// copy n, so later changes to the caller's object have no effect, while the functions inside it
// are called only when a label asks for its text.
void AdicionarNotaPromissoria(Report& r, const NotaPromissoria& n, bool visivel) {
    const double largura = r.Page.PrintableWidth();
    const auto porExtenso = [n] { return DataPorExtenso(n.Vencimento()); };

    ReportBand* b1 = r.AddBand(BandType::btFooter, 36);
    b1->Name = QStringLiteral("NotaPromissoria1");
    b1->Visible = visivel;
    b1->Borders.Top = true;
    Rotulo(b1, 0, 1, largura, QStringLiteral("NOTA PROMISSÓRIA"), true, Qt::AlignHCenter)->Font =
        FonteArial(11, true);
    Calc(
        b1, 0, 7, 60, [n] { return QStringLiteral("O.S. N°: ") + QString::number(n.Numero()); }, true);
    Calc(
        b1, 62, 7, largura - 62, [porExtenso] { return QStringLiteral("Vencimento: ") + porExtenso(); }, true,
        Qt::AlignRight);
    Calc(
        b1, 62, 12, largura - 62, [n] { return QStringLiteral("Valor:  ") + Moeda(n.Valor()); }, true,
        Qt::AlignRight);
    Calc(b1, 0, 18, largura, [porExtenso] {
        return QStringLiteral("Em ") + porExtenso() +
               QStringLiteral(", pagarei por esta única via de NOTA PROMISSÓRIA");
    });
    // A ready LinhaCredor wins over the line composed from Credor and CnpjCredor. The choice is
    // made while the band is built, so it does not vary from order to order.
    const QString credor =
        !n.LinhaCredor.isEmpty()
            ? n.LinhaCredor
            : QStringLiteral("A ") + n.Credor + QStringLiteral(", INSCRITO NO CNPJ N° ") + n.CnpjCredor;
    Rotulo(b1, 0, 23, largura, credor, true);
    // The amount in words comes from the same n.Valor() as the figure above, which keeps the two
    // in agreement.
    auto* quantia = MemoCalc(b1, 0, 28, largura, [n] {
        return QStringLiteral("ou a sua ordem a quantia de ") +
               UntRelServ2::ValorPorExtenso(n.Valor().toDouble()) +
               QStringLiteral(" em moeda corrente deste país.");
    });
    quantia->Height = 4.5;

    ReportBand* b2 = r.AddBand(BandType::btFooter, 30);
    b2->Name = QStringLiteral("NotaPromissoria2");
    b2->Visible = visivel;
    Calc(
        b2, 0, 1, largura, [n, porExtenso] { return n.LocalEmissao() + QStringLiteral(", ") + porExtenso(); },
        false, Qt::AlignRight);
    Rotulo(b2, 0, 6, 90, QStringLiteral("Pagável em: ") + n.PagavelEm);
    Calc(
        b2, 0, 11, 120, [n] { return QStringLiteral("Emitente: ") + n.Emitente(); }, true);
    Calc(
        b2, 0, 16, 120, [n] { return QStringLiteral("CPF / CNPJ: ") + n.Documento(); }, true);
    Calc(b2, 0, 21, 120, [n] { return n.Endereco(); });
    Calc(b2, 0, 25.5, 120, [n] { return n.CepCidade(); });
    // The signature rule, level with the address line on the left.
    Rotulo(b2, 122, 21, largura - 122, QString(39, u'_'), false, Qt::AlignRight);
}

} // namespace talvex::reports
