/*
 * Turns the filters of the people and vehicle searches into the parts of a SQL statement: columns,
 * joins, condition, grouping, ordering and parameters. MontarConsultaPessoa first settles the
 * pattern, the dates and the modes in a PpBusca, then lets the pp helpers append their clauses to
 * one ConsultaPessoaSQL; MontarConsultaVeiculos fills the same structure on its own. SQLPagina and
 * SQLTotal later assemble the statement for one page and for the row count from those same parts,
 * so both see the same rows. Joins and conditions depend on each other through table aliases such
 * as v, vv and cv: a change to one side has to be matched on the other.
 */
#include "registers/pessoa_pesquisa.h"

#include "data/controller_utils.h"
#include "platform/base/eruve_exception.h"

namespace talvex::registers {

namespace {

// An empty function name leaves the column bare, so callers need no branch: with sem_acentos the
// name column becomes sem_acentos("CADCLI"."NOME").
QString aplicar(const QString& funcao, const QString& coluna) {
    return funcao.isEmpty() ? coluna : funcao + u'(' + coluna + u')';
}

// The month and day of a date as one number (May 15th is 515), so that a span of birthdays is a range of
// the calendar, also when it wraps past the end of the year.
const QString kMesDiaNascimento = QStringLiteral(
    R"((EXTRACT(MONTH FROM "CADCLI"."DATA_NASCIMENTO") * 100 + EXTRACT(DAY FROM "CADCLI"."DATA_NASCIMENTO")))");

// Must use the same formula as kMesDiaNascimento, since its result is compared with that
// expression.
int mesDia(const QDate& d) {
    return d.month() * 100 + d.day();
}

} // namespace

// PostgreSQL's translate deletes the characters that have no counterpart in the third argument, so
// 123.456.789-09 is compared as 12345678909.
QString CPFSemPontuacao() {
    return QStringLiteral(R"(trim(translate("CADCLI"."CPF", './-', '')))");
}

// Keeps only the digits, so separators and the blanks of an input mask do not matter. Fewer than
// eight digits count as no date and give an invalid QDate; eight that form no real day raise an
// exception naming the box. 15/05/2024 is read from 15052024, while 31/02/2024 is refused.
QDate DataDigitada(const QString& texto, const QString& nomeCaixa) {
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    if (digitos.size() < 8)
        return {};
    const QDate d = QDate::fromString(digitos.left(8), QStringLiteral("ddMMyyyy"));
    if (!d.isValid())
        throw ERUVeException(QStringLiteral("%1 inválida: \"%2\". Informe a data como dia/mês/ano.")
                                 .arg(nomeCaixa, texto.trimmed()));
    return d;
}

// Pages count from zero: page 2 of 100 rows skips 200. params is overwritten with the search's own
// parameters before the two paging ones are added. Condicao and OrderBy must not be empty, because
// their keywords are written unconditionally.
QString ConsultaPessoaSQL::SQLPagina(int pagina, int tamanho, TParamValues& params) const {
    params = Params;
    params.Add(QStringLiteral("limite"), tamanho);
    // Widened before multiplying, so a high page number cannot overflow an int.
    params.Add(QStringLiteral("deslocamento"), qint64(pagina) * tamanho);
    return QStringLiteral("select ") + Colunas + QStringLiteral(R"( from "CADCLI")") + Join +
           QStringLiteral(" where ") + Condicao +
           (GroupBy.isEmpty() ? QString() : QStringLiteral(" group by ") + GroupBy) +
           QStringLiteral(" order by ") + OrderBy + QStringLiteral(" LIMIT :limite OFFSET :deslocamento");
}

// Has no placeholders for limit and offset, so it is run with Params as they are.
QString ConsultaPessoaSQL::SQLTotal() const {
    // The rows the pages show, one per group, not the joined rows before grouping.
    if (GroupBy.isEmpty())
        return QStringLiteral(R"(select count(*) as "totalRegistros" from "CADCLI")") + Join +
               QStringLiteral(" where ") + Condicao;
    // A count(*) next to a group by would return one count per group. Counting the rows of the
    // grouped subquery gives a single number: a person joined to three sales is one group and adds
    // 1.
    return QStringLiteral(R"(select count(*) as "totalRegistros" from (select 1 from "CADCLI")") + Join +
           QStringLiteral(" where ") + Condicao + QStringLiteral(" group by ") + GroupBy +
           QStringLiteral(") as grupos");
}

namespace {

// What the clauses of one people search depend on besides the filter itself.
struct PpBusca {
    bool petShop = false;
    ContratoPessoa contrato = ContratoPessoa::Todos;
    // True only outside the pet-shop layout and with a seller code of zero or more.
    bool vendedor = false;
    QString funcao; // sem_acentos, when names are compared without accents
    QDate d1, d2;
    // True when both dates are valid and a date type is chosen; one date alone filters nothing.
    bool datas = false;
    // The date type reads columns of the vehicle table. It says nothing about the dates being
    // filled in, so it is tested together with datas.
    bool tipoVeiculo = false;
};

// Adds only the tables that the later clauses refer to. The aliases i, cv, v and vv are fixed
// names used by the contract and seller conditions.
void ppJuncoes(ConsultaPessoaSQL& r, const PpBusca& b) {
    const bool petShop = b.petShop;
    const ContratoPessoa contrato = b.contrato;
    const bool vendedor = b.vendedor;
    // This join matches vehicles by model or plate alone; MontarConsultaPessoa puts the link to
    // the owner into the condition. Without that part every matching vehicle would be paired with
    // every person.
    if (r.ModoVeiculo)
        r.Join +=
            QStringLiteral(R"( inner join "CADVEICULO" on (Upper("CADVEICULO"."MODELO") Like Upper(:padrao) )"
                           R"(or Upper("CADVEICULO"."PLACA") Like Upper(:padrao)))");
    // An outer join, so that people without a city stay in the result.
    r.Join +=
        QStringLiteral(R"( left outer join "CADCIDADE" on "CADCIDADE"."CODCIDADE" = "CADCLI"."CODCIDADE")");
    if (vendedor)
        r.Join += QStringLiteral(R"( join "ITEM_CLIENTE_VEND" as i on i."CODCLI" = "CADCLI"."CODCLI")"
                                 R"( join "CADVEND" as cv on cv."CODVEND" = i."CODVEND")");
    // VENDAS is joined outward even for SemContrato, because a person without sales is recognised
    // by the null row it produces. VCTOVENDA is joined by person, not by sale, so conditions that
    // need both on the same sale compare their CODVENDA.
    if (!petShop) {
        if (contrato != ContratoPessoa::Todos)
            r.Join += QStringLiteral(R"( left outer join "VENDAS" as v on v."CODCLI" = "CADCLI"."CODCLI")");
        if (contrato != ContratoPessoa::Todos && contrato != ContratoPessoa::SemContrato)
            r.Join +=
                QStringLiteral(R"( left outer join "VCTOVENDA" as vv on vv."CODCLI" = "CADCLI"."CODCLI")");
    } else if (contrato == ContratoPessoa::SemContrato) {
        // The other pet-shop choices look at sales inside subqueries and need no join here.
        r.Join += QStringLiteral(R"( left outer join "VENDAS" as v on v."CODCLI" = "CADCLI"."CODCLI")");
    }
}

// The contract choice of the register's own layout.
void ppContratosLoja(QString& c, ContratoPessoa contrato) {
    // Drops the people for whom the outer join found no sale.
    if (contrato != ContratoPessoa::Todos && contrato != ContratoPessoa::SemContrato)
        c += QStringLiteral(R"( and v."CODVENDA" is not null)");
    switch (contrato) {
    case ContratoPessoa::EmAberto:
    case ContratoPessoa::Substituidos:
        // Ties the VCTOVENDA row to the sale in v, so that NP = 0 is tested on that very sale.
        // Substituidos then narrows the same condition to sales with SUBSTITUTO true.
        c += QStringLiteral(R"( and vv."NP" = 0 and v."CODCLI" = "CADCLI"."CODCLI" and v."CODVENDA" = )"
                            R"(vv."CODVENDA" )");
        if (contrato == ContratoPessoa::Substituidos)
            c += QStringLiteral(R"( and v."SUBSTITUTO" = true)");
        break;
    case ContratoPessoa::Encerrados:
        // Counts over all sales of the person: one row with NP = 0 in any of them excludes the
        // person. The pet-shop layout counts per sale instead. With sale 10 having such a row and
        // sale 11 having none, the person is left out here but found there.
        c += QStringLiteral(R"( and (select count(vc."CODVENDA") from "VCTOVENDA" as vc where )"
                            R"("CADCLI"."CODCLI" = vc."CODCLI" and vc."NP" = 0) = 0)");
        break;
    case ContratoPessoa::ComContrato:
        c += QStringLiteral(R"( and v."CODCLI" = "CADCLI"."CODCLI" and v."CODVENDA" = vv."CODVENDA")");
        break;
    case ContratoPessoa::SemContrato:
        c += QStringLiteral(R"( and v."CODVENDA" is null)");
        break;
    case ContratoPessoa::Todos:
        break;
    }
}

// The contract choice of the pet-shop layout, by subqueries.
void ppContratosPetShop(QString& c, ContratoPessoa contrato) {
    switch (contrato) {
    case ContratoPessoa::EmAberto:
    case ContratoPessoa::Substituidos:
        // The subquery is still open at the end of this text; both alternatives appended next
        // carry its closing parenthesis.
        c += QStringLiteral(
            R"( and "CADCLI"."CODCLI" in (select "VCTOVENDA"."CODCLI" from "VCTOVENDA", "VENDAS" )"
            R"(where "VCTOVENDA"."NP" = 0 and "VENDAS"."CODCLI" = "CADCLI"."CODCLI" and )"
            R"("VENDAS"."CODVENDA" = "VCTOVENDA"."CODVENDA" and "VCTOVENDA"."CODCLI" = )"
            R"("CADCLI"."CODCLI")");
        // A null SUBSTITUTO counts as false, so those sales remain under EmAberto.
        c += contrato == ContratoPessoa::EmAberto
                 ? QStringLiteral(R"( and COALESCE("VENDAS"."SUBSTITUTO", false) <> true))")
                 : QStringLiteral(R"( and "VENDAS"."SUBSTITUTO" = true))");
        break;
    case ContratoPessoa::Encerrados:
        c +=
            QStringLiteral(R"( and "CADCLI"."CODCLI" in (select "VCTOVENDA"."CODCLI" from "VCTOVENDA" where )"
                           R"("VCTOVENDA"."CODCLI" = "CADCLI"."CODCLI" and (select count(vc."CODVENDA") )"
                           R"(from "VCTOVENDA" as vc where vc."CODVENDA" = "VCTOVENDA"."CODVENDA" and )"
                           R"(vc."NP" = 0) = 0))");
        break;
    case ContratoPessoa::SemContrato:
        c += QStringLiteral(R"( and v."CODVENDA" is null)");
        break;
    default:
        break;
    }
}

// The typed text against the name, e-mail, phone, street, company name, city and CPF/CNPJ.
void ppTexto(QString& c, const QString& F) {
    // Both sides are upper-cased, which makes the comparison ignore case.
    const auto like = [&](const QString& coluna) {
        return QStringLiteral("Upper(") + coluna + QStringLiteral(") like Upper(:padrao)");
    };
    // The whole chain of alternatives sits in one pair of parentheses, so that it narrows the
    // conditions before it instead of bypassing them. A null column makes just its own alternative
    // fail; the person can still match by another.
    c += QStringLiteral(" and (") + like(aplicar(F, QStringLiteral(R"("CADCLI"."NOME")"))) +
         QStringLiteral(" or ") + like(QStringLiteral(R"("CADCLI"."EMAIL")")) + QStringLiteral(" or ") +
         like(QStringLiteral(R"("CADCLI"."TEL")")) + QStringLiteral(" or ") +
         like(aplicar(F, QStringLiteral(R"("CADCLI"."RUA")"))) + QStringLiteral(" or ") +
         like(aplicar(F, QStringLiteral(R"("CADCLI"."RAZAOSOC")"))) + QStringLiteral(" or ") +
         // The city by its code, so that every branch stays on the people table and its indexes.
         QStringLiteral(
             R"("CADCLI"."CODCIDADE" = ANY (ARRAY(select cid."CODCIDADE" from "CADCIDADE" cid where )") +
         like(aplicar(F, QStringLiteral(R"(cid."DESCRICAO")"))) + QStringLiteral(")) or ") +
         CPFSemPontuacao() + QStringLiteral(" like :padrao)");
}

// Called only with two valid dates and a date type chosen.
void ppDatas(ConsultaPessoaSQL& r, const FiltroPessoa& f, const PpBusca& b) {
    QString& c = r.Condicao;
    const QDate& d1 = b.d1;
    const QDate& d2 = b.d2;
    const bool petShop = b.petShop;
    r.Params.Add(QStringLiteral("dataini"), d1);
    // Up to the end of the last day, also for the columns that keep a time.
    r.Params.Add(QStringLiteral("datafim"), d2.addDays(1));
    const auto entre = [](const QString& col) {
        return col + QStringLiteral(" >= :dataini and ") + col + QStringLiteral(" < :datafim");
    };
    switch (f.TipoData) {
    case TipoDataPessoa::Aniversariante:
        r.Params.Add(QStringLiteral("anivini"), mesDia(d1));
        r.Params.Add(QStringLiteral("anivfim"), mesDia(d2));
        // The year is ignored. From 15/05 to 20/06 the range is 515 to 620. From 20/12 to 10/01 it
        // is 1220 and 110, an empty range for between, so the wrapped form takes days from 1220 on
        // or up to 110. People without a birth date match neither form.
        c += mesDia(d1) <= mesDia(d2)
                 ? QStringLiteral(" and ") + kMesDiaNascimento +
                       QStringLiteral(" between :anivini and :anivfim")
                 : QStringLiteral(" and (") + kMesDiaNascimento + QStringLiteral(" >= :anivini or ") +
                       kMesDiaNascimento + QStringLiteral(" <= :anivfim)");
        break;
    case TipoDataPessoa::Revisao:
        c += QStringLiteral(" and ") + entre(QStringLiteral(R"("CADVEICULO"."REVISAO_DATA")"));
        break;
    case TipoDataPessoa::TrocaOleoFiltro:
        // One of the two services within the span is enough; the outer parentheses keep the
        // alternative inside the rest of the condition.
        c += QStringLiteral(" and ((") + entre(QStringLiteral(R"("CADVEICULO"."OLEO_DATA")")) +
             QStringLiteral(") or (") + entre(QStringLiteral(R"("CADVEICULO"."FILTRO_DATA")")) +
             QStringLiteral("))");
        break;
    case TipoDataPessoa::UltimaAlteracao:
        c += QStringLiteral(" and ") + entre(QStringLiteral(R"("CADCLI"."DATA_OPERADOR")"));
        break;
    case TipoDataPessoa::Cadastro:
        c += QStringLiteral(" and ") + entre(QStringLiteral(R"("CADCLI"."DATA_CAD")"));
        break;
    case TipoDataPessoa::ConsultaSCPC:
        // The pet-shop layout has no condition for this date type, so choosing it does not narrow
        // the list there.
        if (!petShop)
            c += QStringLiteral(" and ") + entre(QStringLiteral(R"("CADCLI"."DATA_CONSULTA_SCPC")"));
        break;
    case TipoDataPessoa::Nenhum:
        break;
    }
}

// The kind of person, the e-mail, the internal code and the active and exhibitor choices.
void ppCadastro(ConsultaPessoaSQL& r, const FiltroPessoa& f, bool petShop, const TControllerUtils& utils) {
    QString& c = r.Condicao;
    // The position is the value of TipoPessoa, so the order must not change: 1 selects FORNECEDOR.
    // A value outside 0 to 3 applies no restriction.
    static const char* const kTipos[] = {"CLIENTE", "FORNECEDOR", "COLABORADOR", "OUTRO"};
    if (f.TipoPessoa >= 0 && f.TipoPessoa < 4)
        c += QStringLiteral(R"( and "CADCLI"."%1" = true)").arg(QLatin1String(kTipos[f.TipoPessoa]));
    // Null addresses drop out as well, since a comparison with null is not true.
    if (f.SomenteComEmail)
        c += QStringLiteral(R"( and trim("CADCLI"."EMAIL") <> '')");
    if (f.CodigoInterno) {
        const QString digitos = utils.RemoveChar(f.Texto);
        // When no code is left after RemoveChar the condition is omitted, and the search is
        // limited only by the other choices.
        if (!digitos.isEmpty()) {
            c += QStringLiteral(R"( and "CADCLI"."CODIGO_INTERNO" = :codinterno)");
            r.Params.Add(QStringLiteral("codinterno"), digitos);
        }
    }
    // In both lists 0 and 1 pick a side and other values restrict nothing. A null e-mail counts as
    // blank and a null INATIVO as active, hence the COALESCE.
    if (petShop || f.PaginaEmailAtiva) {
        if (f.EmailLista == 0)
            c += QStringLiteral(R"( and "CADCLI"."EMAIL" <> '')");
        else if (f.EmailLista == 1)
            c += QStringLiteral(R"( and COALESCE("CADCLI"."EMAIL", '') = '')");
        if (f.AtividadeLista == 0)
            c += QStringLiteral(R"( and COALESCE("CADCLI"."INATIVO", false) = false)");
        else if (f.AtividadeLista == 1)
            c += QStringLiteral(R"( and "CADCLI"."INATIVO" = true)");
    }
    // A choice that is neither Sim nor Nao leaves the flag out of the condition; null flags go
    // with Nao.
    if (!petShop) {
        if (f.Inativos == EscolhaPessoa::Sim)
            c += QStringLiteral(R"( and "CADCLI"."INATIVO" = true)");
        else if (f.Inativos == EscolhaPessoa::Nao)
            c += QStringLiteral(R"( and COALESCE("CADCLI"."INATIVO", false) = false)");
        if (f.Expositor == EscolhaPessoa::Sim)
            c += QStringLiteral(R"( and "CADCLI"."EXPOSITOR" = true)");
        else if (f.Expositor == EscolhaPessoa::Nao)
            c += QStringLiteral(R"( and COALESCE("CADCLI"."EXPOSITOR", false) = false)");
    }
}

// The ordering of the date type when it has one, otherwise the operator's.
QString ppOrdem(const FiltroPessoa& f, const PpBusca& b, const QString& datasVeiculo) {
    // The birthday and vehicle orderings take precedence over the operator's choice while the date
    // filter is active, except when the operator asks for ConsultaSCPC outside the pet-shop
    // layout. The caller appends a comma and the key, so the result must not be empty.
    const bool petShop = b.petShop;
    const bool datas = b.datas;
    const bool tipoVeiculo = b.tipoVeiculo;
    QString ordem;
    const bool ordemScpc = !petShop && f.Ordenacao == OrdemPessoa::ConsultaSCPC;
    if (datas && !ordemScpc && f.TipoData == TipoDataPessoa::Aniversariante)
        ordem = QStringLiteral(R"("CADCLI"."DATA_NASCIMENTO", "CADCLI"."NOME")");
    else if (datas && !ordemScpc && tipoVeiculo)
        ordem = datasVeiculo + QStringLiteral(R"(, "CADCLI"."NOME")");
    else {
        switch (f.Ordenacao) {
        case OrdemPessoa::RazaoSocial:
            ordem = QStringLiteral(R"("CADCLI"."RAZAOSOC")");
            break;
        case OrdemPessoa::Endereco:
            ordem = QStringLiteral(R"("CADCLI"."RUA")");
            break;
        case OrdemPessoa::Cidade:
            ordem = QStringLiteral(R"("CADCIDADE"."DESCRICAO")");
            break;
        case OrdemPessoa::ConsultaSCPC:
            // The pet-shop layout falls back to the name.
            ordem = petShop ? QStringLiteral(R"("CADCLI"."NOME")")
                            : QStringLiteral(R"("CADCLI"."DATA_CONSULTA_SCPC", "CADCLI"."NOME")");
            break;
        case OrdemPessoa::NomeFantasia:
            ordem = QStringLiteral(R"("CADCLI"."NOME")");
            break;
        }
    }
    return ordem;
}

} // namespace

// Raises the exception of DataDigitada for an impossible date even when no date type is chosen,
// because both boxes are read before the type is looked at.
ConsultaPessoaSQL MontarConsultaPessoa(const FiltroPessoa& f, bool petShop, const QString& colunasCliente) {
    ConsultaPessoaSQL r;
    r.Colunas = colunasCliente + QStringLiteral(R"(, "CADCIDADE".*)");
    TControllerUtils utils;
    const QString texto = utils.RemoveAcento(f.Texto);
    const bool semPadrao = f.SomenteCodigo || f.CodigoInterno;
    // With Incidencia "ana" is searched as %ana%, otherwise as ana%, which matches only the
    // beginning. An empty text gives a pattern that matches whatever is not null. The code
    // searches use their own parameter and leave this one empty.
    const QString padrao = semPadrao ? QString() : f.Incidencia ? u'%' + texto + u'%' : texto + u'%';
    r.Params.Add(QStringLiteral("padrao"), padrao);
    PpBusca b;
    b.petShop = petShop;
    b.funcao = (petShop || f.IgnorarAcentos) ? QStringLiteral("sem_acentos") : QString();

    b.d1 = DataDigitada(f.DataInicial, QStringLiteral("Data inicial"));
    b.d2 = DataDigitada(f.DataFinal, QStringLiteral("Data final"));
    b.datas = b.d1.isValid() && b.d2.isValid() && f.TipoData != TipoDataPessoa::Nenhum;
    b.tipoVeiculo = f.TipoData == TipoDataPessoa::Revisao || f.TipoData == TipoDataPessoa::TrocaOleoFiltro;
    // Vehicle mode is needed for a plate or model search and for dates kept in the vehicle table;
    // the latter counts only with both dates given.
    r.ModoVeiculo = f.PlacaModelo || (b.datas && b.tipoVeiculo);

    // Done before the joins are built, so that this choice neither joins sales nor triggers
    // grouping in the pet-shop layout.
    b.contrato = petShop && f.Contratos == ContratoPessoa::ComContrato ? ContratoPessoa::Todos : f.Contratos;
    b.vendedor = !petShop && f.CodVendedor >= 0;
    ppJuncoes(r, b);

    QString& c = r.Condicao;
    // The owner link that the vehicle join leaves out.
    if (r.ModoVeiculo)
        c += QStringLiteral(R"("CADCLI"."CODCLI" = "CADVEICULO"."CODCLI" and )");
    // Also serves as the anchor of the condition: the clauses appended after it start with "and",
    // so it has to come first.
    c += QStringLiteral(R"("CADCLI"."CODCLI" >= 0)");
    if (b.vendedor) {
        c += QStringLiteral(R"( and cv."CODVEND" = :vendedor)");
        r.Params.Add(QStringLiteral("vendedor"), f.CodVendedor);
    }
    if (!petShop)
        ppContratosLoja(c, b.contrato);
    else
        ppContratosPetShop(c, b.contrato);
    // Each of these modes compares something more specific than the general text, so the broad
    // match is skipped.
    if (!f.SomenteCodigo && !f.PlacaModelo && !f.SomenteCidade && !f.CodigoInterno)
        ppTexto(c, b.funcao);
    if (f.SomenteCodigo) {
        // Nine characters hold at most 999999999, which fits a 32-bit integer. Without a code left
        // the condition is omitted.
        const QString digitos = utils.RemoveChar(f.Texto.left(9));
        if (!digitos.isEmpty()) {
            c += QStringLiteral(R"( and "CADCLI"."CODCLI" = :codigo)");
            r.Params.Add(QStringLiteral("codigo"), digitos.toLongLong());
        }
    }
    // Relies on the city joined in ppJuncoes; people without a city have a null description and
    // are not found this way.
    if (f.SomenteCidade)
        c += QStringLiteral(" and ") +
             aplicar(b.funcao, QStringLiteral(R"(Upper("CADCIDADE"."DESCRICAO"))")) +
             QStringLiteral(" like Upper(:padrao)");
    if (b.datas)
        ppDatas(r, f, b);
    ppCadastro(r, f, petShop, utils);

    // One row per person (per pair of service dates in vehicle mode). Only joins that can bring a person more
    // than once need the grouping; without them the server sorts just the rows of the page.
    const QString datasVeiculo = QStringLiteral(R"("CADVEICULO"."OLEO_DATA", "CADVEICULO"."FILTRO_DATA")");
    const bool multiplica = r.ModoVeiculo || b.vendedor ||
                            (!petShop && b.contrato != ContratoPessoa::Todos) ||
                            (petShop && b.contrato == ContratoPessoa::SemContrato);
    // PostgreSQL accepts ungrouped columns in the select list when the primary key of their table
    // is grouped, which is why both the person's and the city's codes are listed. The service
    // dates are grouped themselves because no vehicle key is.
    if (multiplica)
        r.GroupBy = (r.ModoVeiculo ? datasVeiculo + QStringLiteral(", ") : QString()) +
                    QStringLiteral(R"("CADCLI"."CODCLI", "CADCIDADE"."CODCIDADE")");

    // The key ends every ordering, so that the pages never repeat or skip a row.
    r.OrderBy = ppOrdem(f, b, datasVeiculo) + QStringLiteral(R"(, "CADCLI"."CODCLI")");
    // In vehicle mode the person's code alone does not settle the order: someone with two vehicles
    // serviced on different dates has two rows with the same code. The dates tell them apart.
    if (r.ModoVeiculo)
        r.OrderBy += QStringLiteral(", ") + datasVeiculo;
    return r;
}

// Gives one row per vehicle, so a person with three vehicles appears three times. GroupBy stays
// empty and SQLTotal counts the joined rows directly.
ConsultaPessoaSQL MontarConsultaVeiculos(const FiltroVeiculo& f, const QString& colunasCliente) {
    // The position is the value of Classificacao. The four date columns must stay ahead of the two
    // text columns, because the test for classe below 4 decides between a date span and a text
    // match.
    static const char* const kColunas[] = {"REVISAO_DATA",         "OLEO_DATA", "FILTRO_DATA",
                                           "CORREIA_DATA_PROXIMA", "MODELO",    "PLACA"};
    // Values outside the table are brought to its nearest end: -1 uses REVISAO_DATA and 9 uses
    // PLACA.
    const int classe = qBound(0, f.Classificacao, 5);
    const QString col = QStringLiteral(R"("CADVEICULO"."%1")").arg(QLatin1String(kColunas[classe]));
    ConsultaPessoaSQL r;
    r.ModoVeiculo = true;
    r.Colunas = colunasCliente + QStringLiteral(R"(, "CADCIDADE".*, "CADVEICULO".*)");
    r.Join =
        QStringLiteral(R"( inner join "CADVEICULO" on "CADVEICULO"."CODCLI" = "CADCLI"."CODCLI")"
                       R"( left outer join "CADCIDADE" on "CADCIDADE"."CODCIDADE" = "CADCLI"."CODCIDADE")");
    r.Condicao = QStringLiteral(R"( "CADCLI"."CODCLI" >= 0)");
    if (classe < 4) {
        const QDate d1 = DataDigitada(f.DataInicial, QStringLiteral("Data inicial"));
        const QDate d2 = DataDigitada(f.DataFinal, QStringLiteral("Data final"));
        // Here each end of the span works on its own, so a single date gives an open range, unlike
        // the people search, which needs both.
        if (d1.isValid()) {
            r.Condicao += QStringLiteral(" and ") + col + QStringLiteral(" >= :dataini");
            r.Params.Add(QStringLiteral("dataini"), d1);
        }
        if (d2.isValid()) {
            r.Condicao += QStringLiteral(" and ") + col + QStringLiteral(" <= :datafim");
            r.Params.Add(QStringLiteral("datafim"), d2);
        }
    } else {
        // Matches the text anywhere in the model or plate; an empty text keeps the vehicles whose
        // column is not null.
        r.Condicao += QStringLiteral(" and Upper(") + col + QStringLiteral(") Like Upper(:padrao)");
        r.Params.Add(QStringLiteral("padrao"), u'%' + TControllerUtils().RemoveAcento(f.Texto) + u'%');
    }
    switch (f.Ordenacao) {
    case 0:
        r.OrderBy = QStringLiteral(R"("CADCLI"."NOME")");
        break;
    case 1:
        r.OrderBy = QStringLiteral(R"("CADVEICULO"."MODELO")");
        break;
    case 2:
        r.OrderBy = QStringLiteral(R"("CADVEICULO"."PLACA")");
        break;
    default:
        // Any other choice sorts by the column being searched.
        r.OrderBy = col;
    }
    // Names, models and dates can repeat between vehicles; the vehicle's code settles ties so that
    // consecutive pages do not overlap.
    r.OrderBy += QStringLiteral(R"(, "CADVEICULO"."CODVEICULO")");
    return r;
}

} // namespace talvex::registers
