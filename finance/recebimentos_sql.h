#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace talvex::finance {

// The entries of the receivables' filter list, in list order.
enum class FiltroRecebimento {
    frNomeCliente,
    frRazaoCliente,
    frVendedor,
    frCidade,
    frBairro,
    frNF,
    frCodigoCliente,
    frSolicitante,
    frNossoNumero,
    frCobrador,
    frCodigoSaida
};
inline constexpr int kQtdeFiltrosRecebimento = 11;

// Captions of the filter list ("Nome Cliente", ...), and the labels the filter history gives each entry.
const QStringList& RotulosFiltrosRecebimento();
const QStringList& RotulosHistoricoRecebimento();

// A box with three states: unchecked, checked, grey.
enum class TEstadoMarca { emDesmarcado, emMarcado, emIndefinido };

// The state of the receivables' filter controls, as the search reads it.
struct FiltrosRecebimentos {
    std::array<bool, kQtdeFiltrosRecebimento> Marcados{};
    int Destacado = 0; // the highlighted entry, which takes the typed text
    QString Pesquisa;  // the typed text (upper case)
    bool Incidencia = true;
    int Status = 0;                 // 0 "A Receber", 1 "Recebidas", 2 "Todas"
    int Origem = 3;                 // 0 "Saídas", 1 "Serviços", 2 "Avulsos", 3 "Todos"
    int Classificacao = -1;         // -1 none, 0 due, 1 payment, 2 issue, 3 delivery date
    QString DataInicial, DataFinal; // "dd/MM/yyyy"; empty or the empty mask: no bound
    int DiasApos = 0;
    bool Vencidos = true;
    int CodDepto = 0; // 0 or less: any department
    QString TipoPagto;
    QString Ocorrencia;
    bool NFSe = false, RPS = false;
    TEstadoMarca Bloqueados = TEstadoMarca::emDesmarcado;
    TEstadoMarca Substituidos = TEstadoMarca::emIndefinido, Quitados = TEstadoMarca::emIndefinido,
                 Cartorio = TEstadoMarca::emIndefinido;
    int CodVendedor = 0; // 0: no seller chosen
    int Ordenacao = -1;  // -1 none, 0 name, 1 due, 2 payment, 3 issue date, 4 document number
    QString CampoNome = QStringLiteral("NOME"); // the field of the list's name column: NOME or RAZAOSOC
    bool FiltroNFSemPeriodo = false;
    // The text of each entry, recomputed by every statement built.
    std::array<QString, kQtdeFiltrosRecebimento> Textos;

    bool Marcado(FiltroRecebimento f) const { return Marcados[size_t(f)]; }
    const QString& Texto(FiltroRecebimento f) const { return Textos[size_t(f)]; }
};

// A statement and the values of its parameters; the caller binds every one of them.
struct SQLRecebimentos {
    QString Texto;
    QVariantMap Parametros;
};

// The statement of a kind ("lista", "soma", "relAgrupado", "relAgrupadoSoma", "relComissao", "somaInfAdic")
// under the filters, restricted to one customer unless aCodCli is -1. Recomputes the filter texts first, and
// may uncheck "Vendedor" or "Cobrador" (they exclude each other). The overdue charge of "soma" is taken with
// the rates of PARAM_NF as of hoje. Raises EFinanceiro for an unknown kind or a date that is not one.
// The "lista" kind names its columns: the grid's and those the screen reads from a row, never the whole
// customer or instalment.
SQLRecebimentos EscreverSQLRecebimentos(FiltrosRecebimentos& filtros, const QString& aTipo, int aCodCli,
                                        const QDate& hoje = QDate::currentDate());

// The filter history: one line per entry with a text, "label > text", lines joined by CR LF; the first
// entry's line is always there (empty without a text).
QString MontarHistoricoFiltro(const FiltrosRecebimentos& filtros);

} // namespace talvex::finance
