#include "cenario.h"

#include "app/login.h"
#include "app/principal.h"
#include "data/tdm.h"
#include "emissao_simulada.h"
#include "host/component_host.h"
#include "tests/app/users_fixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace talvex::test {

Cenario::Cenario() = default;

Cenario::~Cenario() {
    // The windows of the login first, then the data module they work on, then the roles and the databases.
    delete frmprincipal;
    delete frmlogin;
    emissao.reset();
    host.reset();
    dm.reset();
    papeis.reset();
    empresas.reset();
    db.reset();
}

QVariant Cenario::ler(const QString& sql, const QVariantMap& valores) const {
    if (!db) {
        ADD_FAILURE() << "no database yet for: " << sql.toStdString();
        return {};
    }
    const QString nome = QUuid::createUuid().toString();
    QVariant v;
    {
        QSqlDatabase d = db->open(nome);
        QSqlQuery q(d);
        q.prepare(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec())
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        else if (q.next())
            v = q.value(0);
    }
    QSqlDatabase::removeDatabase(nome);
    return v;
}

namespace {

// One shop's road from a new installation to a settled slip. The steps depend on each other: the first
// that fails stops the road, and its name heads the failure.
TEST(Cenario, DaInstalacaoAoBoletoPago) {
    struct Passo {
        const char* nome;
        void (*rodar)(Cenario&);
    };
    const Passo passos[] = {
        {"Passo 1: primeira execução, usuário do grupo user e login", Passo1},
        {"Passo 2: cliente, produtos e forma de pagamento", Passo2},
        {"Passo 3: vendas salvas, estoque e parcelas", Passo3},
        {"Passo 4: NF-e autorizada e DANFE, NFC-e e cupom", Passo4},
        {"Passo 5: carta de correção e cancelamento", Passo5},
        {"Passo 6: boletos, remessa e retorno", Passo6},
        {"Passo 7: valores conferem ao centavo", Passo7},
        {"Passo 8: primeiro CT-e e primeiro MDF-e", Passo8},
    };
    Cenario c;
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        try {
            p.rodar(c);
        } catch (const ERUVeException& e) {
            ADD_FAILURE() << e.Message().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        if (HasFailure())
            FAIL() << p.nome << " falhou; os passos seguintes não rodaram";
    }
}

} // namespace
} // namespace talvex::test
