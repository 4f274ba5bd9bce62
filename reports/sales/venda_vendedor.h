#pragma once

#include "platform/base/currency.h"
#include "sales/dao_saidas.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDBConnection;

namespace talvex::reports {

// The layouts of the sales-by-seller screen, in its radio group's order.
enum class LayoutVendedor { Produtos, FechamentoCaixa, ComissaoIndustrial, ComissaoDomestica };
// "Tipo Pedido", in its radio group's order.
enum class TipoPedidoVendedor { Todos, Venda, Bonificacao, Troca };

struct VendedorEscolhido {
    int Codigo = 0;
    QString Nome;
};

// What the sales-by-seller screen holds when its button is pressed.
struct FiltroVendaVendedor {
    QDate DataInicial, DataFinal;
    int CodDepto = 0;                    // 0: every department
    QList<VendedorEscolhido> Vendedores; // in the grid's order
    bool ConsiderarCobrador = false;
    LayoutVendedor Layout = LayoutVendedor::Produtos;
    TipoPedidoVendedor TipoPedido = TipoPedidoVendedor::Venda;
    talvex::sales::EscolhaTripla NFEmitida = talvex::sales::EscolhaTripla::Qualquer;
    talvex::sales::EscolhaTripla FinanceiroEfetivado = talvex::sales::EscolhaTripla::Marcada;
    bool OcultarRecebimentosPrazo = true;
    bool DomesticaResumido = true;
    QString NomeVendedor;
    QString Comissao; // as typed: digits and a decimal comma
};

// Why a run stops before anything prints: the message, the box that takes the focus, and for a warning box
// its title.
struct RecusaVendaVendedor {
    enum class Foco { Nenhum, Vendedores, NomeVendedor, Comissao };
    QString Mensagem;
    Foco FocoEm = Foco::Nenhum;
    QString Titulo; // set for the warning box of the domestic line
    bool Recusado() const { return !Mensagem.isEmpty(); }
};

// A statement with :markers and the values bound to them.
struct ConsultaVendedor {
    QString Texto;
    QVariantMap Parametros;
};

// The sales-by-seller run without its screen: the checks that stop it, the seller texts, the period and the
// item statement the printouts read.
class VendaVendedor {
public:
    enum class TTipoConsulta { tcDetalhe, tcTrailer };

    VendaVendedor(TDBConnection& conexao, FiltroVendaVendedor filtro);

    const FiltroVendaVendedor& Filtro() const { return m_filtro; }

    // The checks of the run in their order: a seller chosen, the industrial line's name and rate, no approved
    // quote of a seller in the cash closing, and the domestic line only to members of the server's "admin"
    // role (whatever the user's group is called).
    RecusaVendaVendedor Verificar();

    // "Vendedor: ANA, BRUNO" and "7, 8".
    QString TextoNomes() const;
    QString TextoCodigos() const;
    QList<int> Codigos() const;
    QDateTime Inicio() const { return QDateTime(m_filtro.DataInicial, QTime(0, 0)); }
    QDateTime Fim() const { return QDateTime(m_filtro.DataFinal, QTime(23, 59, 59)); }

    // The cash discount taken from the industrial line's cash prices: none before 01/08/2025, from that
    // day on the invoice parameter's rate, exactly (2.5 takes 2.5 %).
    double FatorDescontoVista() const;

    // The item statement of the screen's choices.
    ConsultaVendedor GerarSQL(TTipoConsulta tipo) const;

    // The invoice parameters the statements read (the first row; 0 when none).
    static double ParametroNF(TDBConnection& conexao, const char* coluna);

private:
    TDBConnection& m_conexao;
    FiltroVendaVendedor m_filtro;
};

// The sale type as the sales keep it in "COD_SAIDA_NF_GRUPO"; empty for every type.
QString TextoTipoPedido(TipoPedidoVendedor tipo);

} // namespace talvex::reports
