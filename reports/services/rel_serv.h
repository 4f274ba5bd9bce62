#pragma once

#include "reports/impresso.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace talvex::reports {

// What the service-order screens of layouts 1 and 3 hand over for the order printout.
struct ImpressaoOS {
    // Who prints: the order screen ("O&rdem Serviço"), the e-mail sender (PDF without preview) or the search
    // screen's "&Imprimir" (no options of the order screen apply).
    enum class Chamador { Tela, Email, Pesquisa };
    Chamador Origem = Chamador::Tela;
    // The order on screen, or the search list's selected orders in list order.
    QList<int> Ordens;
    bool OcultarValores = false; // "Oc&ultar Valores"
    bool PreencherOS = false;    // "Preenc&her OS": the blank sheet to fill by hand
};

// The service order of layouts 1 and 3: the filled order (one page run per order, each with its own items and
// instalments) or the blank order sheet; A4, or the 139.7 mm half sheet with OPCAO_OS_MEIA_FOLHA.
class Tfrmrelserv : public Impresso {
public:
    Tfrmrelserv(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const ImpressaoOS& entrada);
    // The e-mail copy: "OS" + number + ".pdf" in the e-mail screen's PDF folder, no preview; its path.
    QString SalvarParaEmail(const ImpressaoOS& entrada, const QString& pastaPdf);

private:
    struct Consultas;
    // The layout, part by part, in printing order.
    talvex::report::Report& montarFolhaEmBranco(const Consultas& c, const std::function<void()>& abrir);
    void montarCabecalho(talvex::report::Report& r, const Consultas& c, bool garantia, bool descricaoVisivel);
    void montarItens(talvex::report::Report& r, const Consultas& c, bool valores);
    void montarTotais(talvex::report::Report& r, const Consultas& c,
                      const std::shared_ptr<int>& ultimaParcela, bool garantia, bool valores,
                      bool assinaturaVisivel);
};

// The record sheet of layout 3 ("FICHA DO CLIENTE"): customer, animal and the clinical history as a growing
// memo with its line breaks.
class Tfrmrelserv3 : public Impresso {
public:
    Tfrmrelserv3(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(int codServ);
};

} // namespace talvex::reports
