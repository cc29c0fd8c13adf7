-- A small shop: customers, products, orders and their lines, with a view.
-- Some values are NULL on purpose, names carry non-ASCII text.
PRAGMA foreign_keys = ON;

CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT,
  city TEXT,
  country TEXT NOT NULL,
  created_at DATE NOT NULL
);

CREATE TABLE products (
  id INTEGER PRIMARY KEY,
  sku TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  category TEXT NOT NULL,
  price REAL NOT NULL,
  discontinued_on DATE
);

CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer_id INTEGER NOT NULL REFERENCES customers(id),
  ordered_at DATETIME NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('new', 'paid', 'shipped', 'cancelled')),
  note TEXT
);

CREATE TABLE order_items (
  order_id INTEGER NOT NULL REFERENCES orders(id),
  product_id INTEGER NOT NULL REFERENCES products(id),
  quantity INTEGER NOT NULL,
  unit_price REAL NOT NULL,
  PRIMARY KEY (order_id, product_id)
);

CREATE INDEX idx_orders_customer ON orders(customer_id);

INSERT INTO customers (id, name, email, city, country, created_at) VALUES
  (1, 'Ada Lovelace', 'ada@example.org', 'London', 'GB', '2023-01-04'),
  (2, 'Jürgen Müller', 'jm@example.de', 'München', 'DE', '2023-02-11'),
  (3, 'Søren Kierkegaard', NULL, 'København', 'DK', '2023-02-19'),
  (4, 'Zoë Ångström', 'zoe@example.se', 'Göteborg', 'SE', '2023-03-02'),
  (5, '李小龙', 'lee@example.cn', '香港', 'HK', '2023-03-15'),
  (6, 'Ольга Петрова', 'olga@example.ru', 'Москва', 'RU', '2023-04-01'),
  (7, 'François Lefèvre', 'f.lefevre@example.fr', 'Besançon', 'FR', '2023-04-23'),
  (8, 'Nuño Ibáñez', NULL, NULL, 'ES', '2023-05-09'),
  (9, 'Łukasz Wójcik', 'lw@example.pl', 'Łódź', 'PL', '2023-06-17'),
  (10, 'Aiko Tanaka', 'aiko@example.jp', '東京', 'JP', '2023-07-30'),
  (11, 'O''Brien & Sons', 'orders@obrien.example', 'Dublin', 'IE', '2023-08-08'),
  (12, 'Grace Hopper', 'grace@example.org', 'Arlington', 'US', '2023-09-09');

INSERT INTO products (id, sku, name, category, price, discontinued_on) VALUES
  (1, 'KB-101', 'Mechanical keyboard', 'Peripherals', 89.90, NULL),
  (2, 'MS-220', 'Wireless mouse', 'Peripherals', 24.50, NULL),
  (3, 'MN-270', '27" monitor', 'Displays', 279.00, NULL),
  (4, 'MN-240', '24" monitor', 'Displays', 169.00, '2024-03-31'),
  (5, 'CB-USB', 'USB-C cable (2 m)', 'Cables', 9.99, NULL),
  (6, 'HD-900', 'Noise-cancelling headphones', 'Audio', 199.00, NULL),
  (7, 'SP-050', 'Desk speakers', 'Audio', 59.00, '2024-01-15'),
  (8, 'DK-400', 'Docking station', 'Peripherals', 149.00, NULL),
  (9, 'WC-100', 'Webcam 1080p', 'Video', 49.00, NULL),
  (10, 'LT-café', 'Café lamp ☕', 'Lighting', 34.00, NULL);

-- 300 orders spread over 2024, every customer ordering.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO orders (id, customer_id, ordered_at, status, note)
SELECT i,
       1 + (i * 7) % 12,
       datetime('2024-01-01 08:00:00', '+' || ((i * 29) % 366) || ' days', '+' || ((i * 37) % 600) || ' minutes'),
       CASE i % 10 WHEN 0 THEN 'cancelled' WHEN 1 THEN 'new' WHEN 2 THEN 'new' WHEN 3 THEN 'paid' ELSE 'shipped' END,
       CASE WHEN i % 17 = 0 THEN 'Gift wrap, please' WHEN i % 23 = 0 THEN 'Lieferung an Nachbarn' ELSE NULL END
FROM n;

-- One to three lines per order.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300),
     k(j) AS (SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2)
INSERT INTO order_items (order_id, product_id, quantity, unit_price)
SELECT n.i, 1 + (n.i * 3 + k.j * 4) % 10, 1 + (n.i + k.j) % 4, p.price
FROM n JOIN k ON k.j <= n.i % 3
JOIN products p ON p.id = 1 + (n.i * 3 + k.j * 4) % 10;

CREATE VIEW order_totals AS
SELECT o.id AS order_id,
       c.name AS customer,
       o.ordered_at,
       o.status,
       COUNT(oi.product_id) AS lines,
       ROUND(SUM(oi.quantity * oi.unit_price), 2) AS total
FROM orders o
JOIN customers c ON c.id = o.customer_id
LEFT JOIN order_items oi ON oi.order_id = o.id
GROUP BY o.id;
