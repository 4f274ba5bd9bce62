#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TDBQuery;
class TDataSource;

namespace talvex::sales {

class VendaDados;

// The filters of the quote list.
enum class FiltroOrcamento { Todos, NumeroProposta, Aprovado, Finalizado };

// The company switches the import obeys.
struct ConfigImportaOrcamento {
    bool SomenteAprovado = false; // the group "user" imports only approved quotes
    bool Revenda = false;         // starts on the number filter; resale prices, rates and kinds
    bool PisCofins99 = false;     // the quote's own item order; PIS/COFINS "99" without an NCM row
    bool TributacaoCfop = false;  // the tax situation by the CFOP
};

// Imports an unbilled quote into the sale being edited: the header from the quote, one sale item per quote
// item through the sale's own item entry, the legal texts of bonus and exchange items and the discount that
// makes the sale's total the quote's. The import is whole or nothing.
class ImportaOrcamento {
public:
    explicit ImportaOrcamento(VendaDados& venda);
    ~ImportaOrcamento();
    ImportaOrcamento(const ImportaOrcamento&) = delete;
    ImportaOrcamento& operator=(const ImportaOrcamento&) = delete;

    TDBQuery& ZQuery1() { return *m_orcamentos; }
    TDBQuery& ZQProd() { return *m_itens; }
    TDataSource& FonteOrcamentos() { return *m_fonteOrcamentos; }
    TDataSource& FonteItens() { return *m_fonteItens; }

    ConfigImportaOrcamento Config;
    // The filter the dialog opens on, and whether it lists at once.
    FiltroOrcamento FiltroInicial() const;
    bool PesquisaAoAbrir() const { return !Config.Revenda; }

    // Lists the unbilled quotes; then the items of the current one.
    void Pesquisar(FiltroOrcamento filtro, const QString& texto);
    void AbrirItens();

    // Imports the current quote. False when refused or failed: a box says why and the sale is as it was.
    bool Importar();
    // The reason of the last refusal or failure.
    QString Erro() const { return m_erro; }

private:
    void importarItens(int numero, QStringList& bonificacoes, QStringList& trocas);
    void recusar(const QString& mensagem, const QString& titulo);

    VendaDados& m_venda;
    std::unique_ptr<TDBQuery> m_orcamentos, m_itens, m_consulta;
    std::unique_ptr<TDataSource> m_fonteOrcamentos, m_fonteItens;
    QString m_erro;
};

} // namespace talvex::sales
