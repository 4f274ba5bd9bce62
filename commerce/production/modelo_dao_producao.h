#pragma once

#include <QString>

class TDBConnection;
class TDBQuery;

namespace talvex::commerce {

// Ordinals as the status radio group and the type list hand them over.
enum class TStatusProducao {
    spTodos,
    spFinalizado,
    spEmProducao,
    spAguardandoProducao,
    spAguardandoEstoque,
    spCancelado
};
enum class TTipoOrdem { toTodos, toEnvase, toMistura, toOutros };

// Queries of the production orders and the calls that explode them and move their stock. The stock moves
// are database functions of the service login (the plant's roles never update products themselves); each
// runs in the caller's open transaction and raises the server's message, so the caller commits the whole
// step or none of it.
class TModeloDAOProducao {
public:
    QString Pesquisa;
    bool Incidencia = false;
    bool SomenteLote = false;
    // "yyyy-MM-dd hh:mm:ss"; empty for an open end.
    QString DataInicial, DataFinal;
    TStatusProducao StatusProducao = TStatusProducao::spTodos;
    TTipoOrdem TipoOrdem = TTipoOrdem::toTodos;
    QString CodOrdProd, CodProdAcab;
    // The planned quantity as typed ("12,5").
    QString QtdeProduzir;
    // The order's produced quantity after the update (not a difference: the database adds the difference to
    // what it holds for the order, under the order's lock).
    QString QtdeProduzida;

    // The order list (all of "ORDPROD", the product's PESO_LIQUIDO; with SomenteLote the lots with kilograms
    // not yet planned for filling, as qtdeRestante, highest lot first).
    void Consultar(TDBQuery& consulta);
    // The supplies of CodOrdProd with their need, or one row Estoque_Rem_total.
    void ConsultarItemOrdProd(TDBQuery& consulta, bool total);
    void ConsultarRoteiroOrdProd(TDBQuery& consulta);
    void ConsultarMaquinasOrdProd(TDBQuery& consulta);
    // CODCLI, RAZAOSOC of the customer whose CPF has the digits of cnpj.
    void GetIdCliente(const QString& cnpj, TDBQuery& consulta);
    qint64 GetSequence(TDBConnection& conexao);
    // Explodes CodOrdProd once and reserves its supplies; returns the quantity still missing.
    double IniciarOrdem(TDBConnection& conexao, TTipoOrdem tipo);
    // The stock step of StatusProducao: top-up (spAguardandoEstoque), production (spEmProducao), finish
    // (spFinalizado), cancellation (spCancelado); nothing for the others.
    void AtualizarEstoque(TDBConnection& conexao);

    // "12,5", "12.5" and "1.234,5" as numbers; ERUVeException for a text that is no number.
    static double Numero(const QString& texto, const QString& campo);
};

} // namespace talvex::commerce
