#pragma once

#include "fiscaltables/consultas_fiscais.h"
#include <QString>
#include <QStringList>
#include <memory>

class TDBQuery;
class TDataSource;
class TModeloDAOCBenef;
class TModeloDAOCClassTrib;
class TModeloDAONCM;

namespace talvex::fiscal {

class FrameDados;

// The NCM register on its own frame connection: the NCM rows, the IBS/CBS situations and classifications
// offered to a row, and the row's benefit codes.
class CadastroNCM {
public:
    // On c's ZQNCM (the code look-ups), the company list and the work connection's login.
    explicit CadastroNCM(const ConsultasFiscais& c);
    ~CadastroNCM();

    std::unique_ptr<FrameDados> Frame;
    std::unique_ptr<TModeloDAONCM> NCM;
    std::unique_ptr<TModeloDAOCClassTrib> ClassTrib;
    std::unique_ptr<TModeloDAOCBenef> CBenef;
    TDBQuery& Registro() const;
    TDBQuery& Situacoes() const;
    TDBQuery& Classificacoes() const;
    TDBQuery& Beneficios() const;
    TDataSource* Fonte(int i) const;

    // The issuing CNPJs of the company list, ordered.
    QStringList Empresas() const;
    void Listar(const QString& pesquisa);

    void Adicionar();
    void Editar();
    void Cancelar();
    // "" when nothing is missing, else the message of the first missing field.
    QString Faltando() const;
    void Salvar();
    void Excluir();

    // Every situation, at each visit of the IBS/CBS page.
    void ListarSituacoes();
    // The classifications whose default is the row's situation; nothing when it has none.
    void ListarClassificacoes();

    void ListarBeneficios();
    void AdicionarBeneficio(const QString& operador);
    void EditarBeneficio();
    void CancelarBeneficio();
    // The field name of the first missing value (UF, CST, CBENEF), empty when complete.
    QString BeneficioFaltando() const;
    void SalvarBeneficio();
    void ExcluirBeneficio();
    // The login stamped on a new benefit code.
    QString Operador() const;

private:
    ConsultasFiscais m_c;
};

} // namespace talvex::fiscal
